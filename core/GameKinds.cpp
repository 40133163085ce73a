// The registration tables of the game: every data asset "type" and every component kind that
// templates and scenes may name, with its authored fields. Later subsystems add their lines here.

#include "battle/LevelData.h"
#include "catalog/UnitInfo.h"
#include "catalog/UnitsDataManager.h"
#include "catalog/UnitsLevelUpData.h"
#include "core/CloudsTransitionView.h"
#include "core/GameAssets.h"
#include "core/GameInstantiator.h"
#include "core/GameManager.h"
#include "core/GameSceneManager.h"
#include "core/InitializeGame.h"
#include "engine/anim/Animator.h"
#include "engine/platform/EngineComponents.h"
#include "meta/MenuStartButton.h"
#include "meta/RewardDataBase.h"
#include "meta/StateData.h"
#include "meta/StatesManager.h"
#include "persistence/DatabaseData.h"
#include "persistence/PlayerDataBase.h"
#include "toolkit/ToolkitComponents.h"

#include <filesystem>

namespace lanefront {

void RegisterGameAssetKinds(engine::AssetRegistry& kinds) {
    // [SECTION] player database
    kinds.Register<Database::DatabaseData>("DatabaseData");
    // [SECTION] unit catalog
    kinds.Register<UnitInfo>("UnitInfo");
    kinds.Register<UnitLevels>("UnitLevels");
    kinds.Register<AvailableUnitsData>("AvailableUnitsData");
    kinds.Register<UnitsLevelUpData>("UnitsLevelUpData");
    kinds.Register<UnitSpritesData>("UnitSpritesData");
    kinds.Register<UnitTemplatesData>("UnitTemplatesData");
    // [SECTION] levels and the campaign
    kinds.Register<EnemyLevelData>("EnemyLevelData");
    kinds.Register<LevelData>("LevelData");
    kinds.Register<StateData>("StateData");
    kinds.Register<ItemRewardData>("ItemRewardData");
    kinds.Register<UnitRewardData>("UnitRewardData");
}

void RegisterGameComponentKinds(engine::ComponentRegistry& kinds) {
    // The engine's and the studio package's kinds first, so that game kinds can extend them.
    engine::RegisterEngineComponents(kinds);
    QuillPackage::RegisterToolkitComponents(kinds);

    // [SECTION] the persistent root and start-up
    kinds.Register<GameManager>("GameManager")
        .Required("unitsDataManager", &GameManager::unitsDataManager)
        .Required("statesManager", &GameManager::statesManager)
        .Required("gameSceneManager", &GameManager::gameSceneManager);
    kinds.Register<UnitsDataManager>("UnitsDataManager")
        .Required("availableUnitsData", &UnitsDataManager::availableUnitsData)
        .Required("unitsLevelUpData", &UnitsDataManager::unitsLevelUpData)
        .Required("unitCardPrice", &UnitsDataManager::unitCardPrice)
        .Required("unitSpritesData", &UnitsDataManager::unitSpritesData)
        .Required("unitTemplatesData", &UnitsDataManager::unitTemplatesData);
    kinds.Register<StatesManager>("StatesManager")
        .Required("allStates", &StatesManager::allStates)
        .AfterLoad([](StatesManager& states, engine::Validator& v) {
            if (states.allStates.empty()) {
                v.Error("allStates", "the campaign needs at least one state");
            }
        });
    kinds.Register<GameSceneManager>("GameSceneManager")
        .Required("transitionAnimator", &GameSceneManager::transitionAnimator);
    kinds.Register<CloudsTransitionView>("CloudsTransitionView")
        .Required("controller", &CloudsTransitionView::controller)
        .AfterLoad([](CloudsTransitionView& view, engine::Validator& v) {
            if (!std::filesystem::is_regular_file(GameAssets::ShippedFolder() + "/" + view.controller)) {
                v.Error("controller", "no controller file \"" + view.controller + "\" in the assets folder");
            }
        });
    kinds.Register<GameInstantiator>("GameInstantiator");
    kinds.Register<PlayerDataBase>("PlayerDataBase").Required("database", &PlayerDataBase::database);
    kinds.Register<InitializeGame>("InitializeGame")
        .Field("initializationObjects", &InitializeGame::initializationObjects);
    kinds.Register<PavoInitialization>("PavoInitialization");
    kinds.Register<AnalyticsInitialization>("AnalyticsInitialization");

    // [SECTION] menu
    kinds.Register<MenuStartButton>("MenuStartButton");
}

} // namespace lanefront
