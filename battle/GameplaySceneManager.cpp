#include "battle/GameplaySceneManager.h"

#include "battle/RunObserver.h"

#include "battle/BattleCameraFraming.h"
#include "battle/CoinDropVfxHelper.h"
#include "battle/EnemyAIManager.h"
#include "battle/GameplayEnvironmentsManager.h"
#include "battle/GameplayPlayerInfo.h"
#include "battle/InGameCardManager.h"
#include "battle/LevelData.h"
#include "battle/LevelManager.h"
#include "battle/SceneTutorial.h"
#include "battle/TeamsManager.h"
#include "battle/effects/GameplayVFXManager.h"
#include "battle/units/CombatManager.h"
#include "battle/units/UnitsActionManager.h"
#include "engine/core/App.h"
#include "engine/core/Format.h"
#include "engine/platform/PublisherSdk.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "meta/StateData.h"
#include "persistence/PlayerDataBase.h"
#include "roguelike/RoguelikeManager.h"

namespace lanefront {

GameplaySceneManager::GameplaySceneManager() = default;

GameplaySceneManager::GameplaySceneManager(const GameplaySceneManager& other) = default;

GameplaySceneManager::~GameplaySceneManager() {
    // A duplicate that goes away must not clear the pointer to the battle that is running.
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

TeamsManager* GameplaySceneManager::Teams() {
    return instance_ ? instance_->TeamsManager() : nullptr;
}

CombatManager* GameplaySceneManager::Combat() {
    return instance_ ? instance_->CombatManager() : nullptr;
}

GameplayVFXManager* GameplaySceneManager::Vfx() {
    return instance_ ? instance_->gameplayVFXManager.Get() : nullptr;
}

const RoguelikeCardsHelperBase* GameplaySceneManager::ActiveCards() {
    RoguelikeManager* roguelike = instance_ ? instance_->RogueLikeManager() : nullptr;
    return roguelike ? roguelike->CardsHelper() : nullptr;
}

void GameplaySceneManager::Awake() {
    // A second manager removes its whole object, and the check in Start keeps it from setting
    // anything up in the meantime.
    if (instance_ && instance_ != this) {
        engine::App::Get().Destroy(&GetGameObject());
        return;
    }
    instance_ = this;
}

void GameplaySceneManager::OnDestroy() {
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

void GameplaySceneManager::Start() {
    if (instance_ != this) {
        return;
    }
    engine::App::Get().SetTimeScale(1);
    // The lanefront:: prefix is needed: inside the class, the member function LevelManager hides
    // the type of the same name.
    if (lanefront::LevelManager* level = LevelManager()) {
        level->Initialize();
    }
    // This step reaches back into the level, setting its text colour and subscribing to its win,
    // so the level is initialized first.
    if (lanefront::GameplayEnvironmentsManager* environments = GameplayEnvironmentsManager()) {
        environments->Initialize();
    }
    bool first = true;
    for (const engine::Ref<engine::Camera>& camera : allCameras) {
        if (!camera) {
            continue;
        }
        engine::Camera* cam = camera.Get();
        engine::Tween zoom;
        // A framed camera's size follows the window: the zoom is an extra the framing adds.
        if (auto* framing = cam->GetGameObject().GetComponent<BattleCameraFraming>()) {
            framing->zoomExtra = CAMERA_ZOOM_EXTRA_SIZE;
            zoom = engine::Tween::To([framing] { return framing->zoomExtra; },
                                     [framing](float s) { framing->zoomExtra = s; }, 0.0f,
                                     CAMERA_ZOOM_SECONDS, cam);
        } else {
            // Read before the camera is enlarged, because this is the size the tween has to return
            // to.
            float size = cam->orthographicSize;
            cam->orthographicSize = size + CAMERA_ZOOM_EXTRA_SIZE;
            zoom = engine::Tween::To([cam] { return cam->orthographicSize; },
                                     [cam](float s) { cam->orthographicSize = s; }, size, CAMERA_ZOOM_SECONDS,
                                     cam);
        }
        zoom.SetEase(engine::Ease::InOutSine);
        // A single zoom carries the set-up, and the zooms share one duration. allCameras needs at
        // least one live camera, or this callback is not attached.
        if (first) {
            zoom.OnComplete([this] { SetUp(); });
            first = false;
        }
    }
    PlayerDataBase* db = PlayerDataBase::Instance();
    if (db && db->SelectedLevelData().LevelData()) {
        engine::PublisherSdk::LevelStarted(GetLevelAnalyticsIndex());
    }
    // Reported while the zoom is still under way and SetUp is yet to run, so an observer can't
    // count on combat or unit actions at this point.
    RunObserver::Of(engine::App::Get()).OnBattleStarted(*this);
}

void GameplaySceneManager::SetUp() {
    if (isSetUp_) {
        return;
    }
    isSetUp_ = true;
    unitsActionManager_ = std::make_unique<lanefront::UnitsActionManager>();
    combatManager_ = std::make_unique<lanefront::CombatManager>();
    if (lanefront::TeamsManager* teams = TeamsManager()) {
        teams->Initialize();
    }
    if (lanefront::LevelManager* level = LevelManager()) {
        level->InitializeEnemies();
    }
    if (lanefront::InGameCardManager* cards = InGameCardManager()) {
        cards->Initialize();
    }
    // The tutorials start before the upgrade flow: a first step that finishes at once can still
    // change how the battle opens (an extra unit, no battle-start choice, fixed cards in it).
    for (const engine::Ref<lanefront::SceneTutorial>& tutorial : std::vector(tutorials)) {
        if (tutorial) {
            tutorial->TryInitialize();
        }
    }
    // The upgrade flow may open the first choice at once. Its death listener must come before the
    // cash's and the effects'.
    if (lanefront::RoguelikeManager* roguelike = RogueLikeManager()) {
        roguelike->Initialize();
    }
    if (lanefront::GameplayPlayerInfo* cash = GameplayPlayerInfo()) {
        cash->Initialize();
    }
    // The visual effects come last, so a coin sees its kill already counted.
    if (lanefront::GameplayVFXManager* vfx = gameplayVFXManager.Get()) {
        vfx->Initialize();
    }
}

GameplayPlayerInfo* GameplaySceneManager::GameplayPlayerInfo() const {
    return gameplayPlayerInfo.Get();
}

RoguelikeManager* GameplaySceneManager::RogueLikeManager() const {
    return rogueLikeManager.Get();
}

InGameCardManager* GameplaySceneManager::CurrentDeck() {
    return instance_ ? instance_->InGameCardManager() : nullptr;
}
InGameCardManager* GameplaySceneManager::InGameCardManager() const {
    return inGameCardManager.Get();
}

int GameplaySceneManager::SoftCurrencyPerEnemiesKilled() const {
    lanefront::GameplayPlayerInfo* cash = GameplayPlayerInfo();
    return cash ? cash->GetSoftCurrencyPerEnemiesKilled() : 0;
}

int GameplaySceneManager::GetLevelAnalyticsIndex() const {
    int finished = 0;
    if (PlayerDataBase* db = PlayerDataBase::Instance()) {
        // Adds up the finished levels of each state: with 3 in one and 2 in another, the current
        // level is number 6.
        for (const StateSaveData& state : db->StateSaveDatas()) {
            finished += state.FinishedLevelAmount;
        }
    }
    return 1 + finished;
}

std::string GameplaySceneManager::GetLevelAnalyticsKey() const {
    PlayerDataBase* db = PlayerDataBase::Instance();
    if (!db || !db->SelectedLevelData().LevelData()) {
        return {};
    }
    const SelectedLevelSave& selected = db->SelectedLevelData();
    // The level index counts from 0 and the key from 1: a state key of "forest" with index 2 gives
    // "forest_3", and with no state to play the result is "_3".
    std::string key = selected.StateToPlay() ? selected.StateToPlay()->stateKey : std::string();
    return engine::Format("{0}_{1}", key, selected.CurrentLevelIndex() + 1);
}

} // namespace lanefront
