// The registration tables of the game: every data asset "type" and every component kind that
// templates and scenes may name, with its authored fields. Later subsystems add their lines here.

#include "audio/AudioData.h"
#include "audio/AudioManager.h"
#include "audio/ButtonSoundComponent.h"
#include "audio/HapticFeedback.h"
#include "audio/HapticFeedbackPlayer.h"
#include "audio/SettingsPanel.h"
#include "battle/BattleCameraFraming.h"
#include "battle/BattleLayers.h"
#include "battle/BattlePauseUI.h"
#include "battle/CardTapFeedback.h"
#include "battle/CoinDrop.h"
#include "battle/CoinDropVfxHelper.h"
#include "battle/DebugPlayerSquads.h"
#include "battle/EnemyAIManager.h"
#include "battle/EnvironmentView.h"
#include "battle/GameplayEnvironmentsManager.h"
#include "battle/GameplayPlayerInfo.h"
#include "battle/GameplaySceneManager.h"
#include "battle/InGameCardManager.h"
#include "battle/LevelData.h"
#include "battle/LevelManager.h"
#include "battle/ResultUI.h"
#include "battle/TeamBase.h"
#include "battle/TeamsManager.h"
#include "battle/TimerDisplay.h"
#include "battle/effects/GameplayVFXManager.h"
#include "battle/effects/ProjectileHitParticle.h"
#include "battle/effects/SpawnLineFlash.h"
#include "battle/effects/TeamBaseHealthBar.h"
#include "battle/effects/UnitHealthBar.h"
#include "battle/effects/UnitPoseJuice.h"
#include "battle/playeractions/PlayerActionButton.h"
#include "battle/playeractions/PlayerActions.h"
#include "battle/projectiles/RocketProjectile.h"
#include "battle/projectiles/SimpleGrenadeProjectile.h"
#include "battle/projectiles/SimpleProjectile.h"
#include "battle/units/UnitActions.h"
#include "battle/units/UnitBase.h"
#include "battle/units/UnitPresentationHandlers.h"
#include "catalog/UnitInfo.h"
#include "catalog/UnitPortraits.h"
#include "catalog/UnitsDataManager.h"
#include "catalog/UnitsLevelUpData.h"
#include "core/AuthoredRangeChecks.h"
#include "core/CloudsTransitionView.h"
#include "core/GameAssets.h"
#include "core/GameInstantiator.h"
#include "core/GameManager.h"
#include "core/GameSceneManager.h"
#include "core/InitializeGame.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/EngineComponents.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "meta/MainMenuSceneManager.h"
#include "meta/RewardDataBase.h"
#include "meta/SoftCurrencyView.h"
#include "meta/StateData.h"
#include "meta/StatesManager.h"
#include "meta/StatesUiTab.h"
#include "meta/UnitCardShopHelper.h"
#include "meta/UnitsMenuManager.h"
#include "persistence/DatabaseData.h"
#include "persistence/PlayerDataBase.h"
#include "roguelike/RoguelikeCardsSelectorUI.h"
#include "roguelike/RoguelikeConditions.h"
#include "roguelike/RoguelikeData.h"
#include "roguelike/RoguelikeManager.h"
#include "roguelike/cards/CardEffects.h"
#include "roguelike/cards/RoguelikeCardData.h"
#include "toolkit/ToolkitComponents.h"
#include "tutorials/FtueManagerBase.h"
#include "tutorials/FtuePointerJuice.h"
#include "tutorials/FtueSteps.h"

namespace lanefront {

namespace {
// Layer masks are authored as lists of layer numbers: [8, 10].
engine::LayerMask MaskOfLayers(const std::vector<std::int64_t>& layers) {
    engine::LayerMask mask = engine::Layers::NONE;
    for (std::int64_t layer : layers) {
        mask |= engine::Layers::MaskOf(static_cast<int>(layer));
    }
    return mask;
}
template <class T>
auto LayerMaskField(engine::LayerMask T::*member) {
    return [member](T& object, const std::vector<std::int64_t>& layers) {
        object.*member = MaskOfLayers(layers);
    };
}

// [SECTION] tutorial steps: a first-battle kind and its second-battle twin share one behaviour, so
// one function registers the fields of both.
template <class T>
void RegisterChooseUpgradeStep(engine::ComponentRegistry& kinds, const char* name) {
    kinds.Register<T>(name)
        .Field("roguelikeCardView", &T::roguelikeCardView)
        .Field("textToShow", &T::textToShow)
        .Field("highLightCardObject", &T::highLightCardObject);
}
template <class T>
void RegisterDelayStep(engine::ComponentRegistry& kinds, const char* name) {
    kinds.Register<T>(name).Field("lockAllView", &T::lockAllView).Field("delayTime", &T::delayTime);
}
template <class T>
void RegisterDeployUnitStep(engine::ComponentRegistry& kinds, const char* name) {
    kinds.Register<T>(name).Field("messageText", &T::messageText).Field("inGameCardView", &T::inGameCardView);
}
template <class T>
void RegisterHighlightWithTextStep(engine::ComponentRegistry& kinds, const char* name) {
    kinds.Register<T>(name)
        .Field("highlightObject", &T::highlightObject)
        .Field("textObject", &T::textObject)
        .Field("finishWithAction", &T::finishWithAction);
}
template <class T>
void RegisterOverrideRoguelikeCardsStep(engine::ComponentRegistry& kinds, const char* name) {
    kinds.Register<T>(name).Field("roguelikeCards", &T::roguelikeCards);
}
} // namespace

// GameAssets calls this in its constructor, so the table is complete before an asset is loaded.
// Each line ties a C++ type to the name by which assets call it. The string is independent of the
// class name: renaming the class leaves it alone, while changing the string cuts off assets that
// still use the old name. No fields are listed here, unlike in the component table.
void RegisterGameAssetKinds(engine::AssetRegistry& kinds) {
    // [SECTION] player database
    kinds.Register<Database::DatabaseData>("DatabaseData");
    // [SECTION] unit catalog
    kinds.Register<UnitInfo>("UnitInfo");
    kinds.Register<UnitLevels>("UnitLevels");
    // This kind and the three after it share their names with required fields of UnitsDataManager,
    // which is registered in RegisterGameComponentKinds: availableUnitsData, unitsLevelUpData,
    // unitSpritesData and unitTemplatesData. Keep the two places in mind together when one of them
    // changes.
    kinds.Register<AvailableUnitsData>("AvailableUnitsData");
    kinds.Register<UnitsLevelUpData>("UnitsLevelUpData");
    kinds.Register<UnitSpritesData>("UnitSpritesData");
    kinds.Register<UnitTemplatesData>("UnitTemplatesData");
    // [SECTION] levels and the campaign
    kinds.Register<EnemyLevelData>("EnemyLevelData");
    kinds.Register<EnemyUnitInfo>("EnemyUnitInfo");
    // GameAssets resolves level ids from a save file by asking the database for a LevelData with
    // that id. The id of a level asset is therefore part of the save format, and renaming one
    // leaves older saves pointing at nothing.
    kinds.Register<LevelData>("LevelData");
    // [SECTION] battle cash
    kinds.Register<GameplayPlayerInfoData>("GameplayPlayerInfoData");
    // [SECTION] unit attacks: each data kind names its action class without "Data"
    kinds.Register<HitCloseToTargetUnitActionData>("HitCloseToTargetUnitActionData");
    // An attack kind needs two entries: this one, which lets assets be of the kind, and a pairing
    // in UnitActionKinds, which gives it behaviour. The three kinds of this section appear in both
    // tables under the same strings.
    kinds.Register<ShotProjectileUnitActionData>("ShotProjectileUnitActionData");
    kinds.Register<ShotGrenadeProjectileUnitActionData>("ShotGrenadeProjectileUnitActionData");
    // [SECTION] player actions: each data kind names its action class without "Data" (PlayerActionKinds)
    kinds.Register<AirStrikeActionData>("AirStrikeActionData");
    // StateData and the two reward kinds after it have no entry in a behaviour table of this file.
    // StateData is also the second type that GameAssets looks up for ids in a save file, so the
    // ids of its assets have to stay stable as well.
    kinds.Register<StateData>("StateData");
    kinds.Register<ItemRewardData>("ItemRewardData");
    kinds.Register<UnitRewardData>("UnitRewardData");
    // [SECTION] sound and the utility package
    kinds.Register<AudioData>("AudioData");
    kinds.Register<MusicData>("MusicData");
    kinds.Register<AudioMixerData>("AudioMixerData");
    // The toolkit adds its kinds to this same registry, so its names and the game's stand side by
    // side in one table. Choose names for new game kinds that the toolkit does not already use.
    QuillPackage::RegisterToolkitAssetKinds(kinds);
    // [SECTION] roguelike upgrades: the experience table, the nineteen cards, the four conditions
    kinds.Register<RoguelikeData>("RoguelikeData");
    // Each of the nineteen card kinds from here on is paired with an effect class in
    // CardEffectKinds, in the same order, which makes the two lists easy to compare. A new card
    // needs a line in both, with the same string for its data kind.
    kinds.Register<AddRandomUnitRoguelikeCardData>("AddRandomUnitRoguelikeCardData");
    kinds.Register<AddSpecificUnitRoguelikeCardData>("AddSpecificUnitRoguelikeCardData");
    kinds.Register<SpawnRandomUnitRoguelikeCardData>("SpawnRandomUnitRoguelikeCardData");
    kinds.Register<IncreaseAttackRoguelikeCardData>("IncreaseAttackRoguelikeCardData");
    kinds.Register<IncreaseMaxHealthRoguelikeCardData>("IncreaseMaxHealthRoguelikeCardData");
    kinds.Register<IncreaseRangeStatsRoguelikeCardData>("IncreaseRangeStatsRoguelikeCardData");
    kinds.Register<IncreaseSpeedRoguelikeCardData>("IncreaseSpeedRoguelikeCardData");
    kinds.Register<BlockHitsByRangeClassRoguelikeCardData>("BlockHitsByRangeClassRoguelikeCardData");
    kinds.Register<CashAmountRoguelikeCardData>("CashAmountRoguelikeCardData");
    kinds.Register<DecreaseDamageReceivedRoguelikeCardData>("DecreaseDamageReceivedRoguelikeCardData");
    kinds.Register<DecreaseUnitPriceRoguelikeCardData>("DecreaseUnitPriceRoguelikeCardData");
    // The capital L in RogueLike is part of the name, in contrast to the other cards. Assets have
    // to spell it this way, and CardEffectKinds repeats it exactly; tidying the string in one
    // place alone would break the match.
    kinds.Register<DoubleActionRogueLikeCardData>("DoubleActionRogueLikeCardData");
    kinds.Register<HideTargetRoguelikeCardData>("HideTargetRoguelikeCardData");
    kinds.Register<IncreaseCashProductionRoguelikeCardData>("IncreaseCashProductionRoguelikeCardData");
    kinds.Register<IncreaseDamageReceivedRoguelikeCardData>("IncreaseDamageReceivedRoguelikeCardData");
    kinds.Register<IncreaseExplosionAreaRoguelikeCardData>("IncreaseExplosionAreaRoguelikeCardData");
    kinds.Register<IncreaseSpawnAmountRoguelikeCardData>("IncreaseSpawnAmountRoguelikeCardData");
    kinds.Register<IncreaseXPGainedRoguelikeCardData>("IncreaseXPGainedRoguelikeCardData");
    kinds.Register<ProjectilePenetrationRoguelikeCardData>("ProjectilePenetrationRoguelikeCardData");
    // The four conditions follow the same scheme as the cards: registered here as assets and
    // paired with their behaviour in RoguelikeConditionKinds. The last one again spells RogueLike
    // with a capital L, in the data kind and in its behaviour class.
    kinds.Register<HasCharacterUnlockedRoguelikeConditionData>("HasCharacterUnlockedRoguelikeConditionData");
    kinds.Register<HasCompletedLevelRoguelikeConditionData>("HasCompletedLevelRoguelikeConditionData");
    kinds.Register<HasSelectedUnitRoguelikeConditionData>("HasSelectedUnitRoguelikeConditionData");
    kinds.Register<HasUnitToPullRogueLikeConditionData>("HasUnitToPullRogueLikeConditionData");
}

// [SECTION] behaviour tables: each data kind and the behaviour named after it ("Data" removed).
// Built on first use and constant from then on; the data kinds' Validate checks every loaded
// asset against them.
const UnitActionKindTable& UnitActionKinds() {
    // A lambda called on the spot fills the table, so it can be changed while it is being built
    // and is const once it has a name. C++ runs the initialiser of a local static once, even if
    // several threads arrive together, and later calls skip straight to the return.
    static const UnitActionKindTable table = [] {
        UnitActionKindTable t;
        // One call ties the data type, the action type and the data kind's string together. The
        // compiler checks the two types, but not that the string agrees with them or with the one
        // in RegisterGameAssetKinds, so compare those by eye after copying a line.
        t.Register<HitCloseToTargetUnitActionData, HitCloseToTargetUnitAction>(
            "HitCloseToTargetUnitActionData");
        t.Register<ShotProjectileUnitActionData, ShotProjectileUnitAction>("ShotProjectileUnitActionData");
        t.Register<ShotGrenadeProjectileUnitActionData, ShotGrenadeProjectileUnitAction>(
            "ShotGrenadeProjectileUnitActionData");
        return t;
    }();
    // The table has static storage, so callers may keep this reference while the program runs.
    // Every call hands out the same object.
    return table;
}

// Works like UnitActionKinds, but for the actions the player triggers. It is a separate table of
// its own type, so a player action registered among the unit actions would not be found here.
const PlayerActionKindTable& PlayerActionKinds() {
    static const PlayerActionKindTable table = [] {
        PlayerActionKindTable t;
        // The one pairing so far: AirStrikeActionData minus its last four letters gives
        // AirStrikeAction. A further player action needs its line here and its data kind in
        // RegisterGameAssetKinds.
        t.Register<AirStrikeActionData, AirStrikeAction>("AirStrikeActionData");
        return t;
    }();
    return table;
}

// Pairs each card kind with the effect class that carries it out. Unlike the other behaviour
// tables, this one takes two strings for each entry, because dropping "Data" from a card's name
// does not give the name of its effect: AddRandomUnitRoguelikeCardData would become
// AddRandomUnitRoguelikeCard, while the class is AddRandomUnitCardEffect.
const CardEffectKindTable& CardEffectKinds() {
    static const CardEffectKindTable table = [] {
        CardEffectKindTable t;
        // The order of the arguments is data kind first, effect second, for the types and for the
        // strings alike. Both strings are plain text to the compiler, so swapping them would still
        // build.
        t.Register<AddRandomUnitRoguelikeCardData, AddRandomUnitCardEffect>("AddRandomUnitRoguelikeCardData",
                                                                            "AddRandomUnitCardEffect");
        t.Register<AddSpecificUnitRoguelikeCardData, AddSpecificUnitCardEffect>(
            "AddSpecificUnitRoguelikeCardData", "AddSpecificUnitCardEffect");
        t.Register<SpawnRandomUnitRoguelikeCardData, SpawnRandomUnitCardEffect>(
            "SpawnRandomUnitRoguelikeCardData", "SpawnRandomUnitCardEffect");
        t.Register<IncreaseAttackRoguelikeCardData, IncreaseAttackCardEffect>(
            "IncreaseAttackRoguelikeCardData", "IncreaseAttackCardEffect");
        t.Register<IncreaseMaxHealthRoguelikeCardData, IncreaseMaxHealthCardEffect>(
            "IncreaseMaxHealthRoguelikeCardData", "IncreaseMaxHealthCardEffect");
        // The effect name is shorter than the pattern suggests: the data kind says RangeStats and
        // the effect only Range. This is why the effect's name is written out and cannot be worked
        // out from the card's.
        t.Register<IncreaseRangeStatsRoguelikeCardData, IncreaseRangeCardEffect>(
            "IncreaseRangeStatsRoguelikeCardData", "IncreaseRangeCardEffect");
        t.Register<IncreaseSpeedRoguelikeCardData, IncreaseSpeedCardEffect>("IncreaseSpeedRoguelikeCardData",
                                                                            "IncreaseSpeedCardEffect");
        // This effect ends in plain Effect, without the word Card before it, as does the one for
        // the explosion area further down. Both strings follow the class names as they are, so do
        // not even them out to CardEffect without renaming the classes too.
        t.Register<BlockHitsByRangeClassRoguelikeCardData, BlockHitsByRangeClassEffect>(
            "BlockHitsByRangeClassRoguelikeCardData", "BlockHitsByRangeClassEffect");
        t.Register<CashAmountRoguelikeCardData, CashAmountCardEffect>("CashAmountRoguelikeCardData",
                                                                      "CashAmountCardEffect");
        // This pair and the IncreaseDamageReceived pair below differ by a single word, which
        // occurs in two types and two strings. When a line like this is copied, all four places
        // have to change; a string left behind would go unnoticed by the compiler.
        t.Register<DecreaseDamageReceivedRoguelikeCardData, DecreaseDamageReceivedCardEffect>(
            "DecreaseDamageReceivedRoguelikeCardData", "DecreaseDamageReceivedCardEffect");
        t.Register<DecreaseUnitPriceRoguelikeCardData, DecreaseUnitPriceCardEffect>(
            "DecreaseUnitPriceRoguelikeCardData", "DecreaseUnitPriceCardEffect");
        // The data kind keeps its capital L here, as in RegisterGameAssetKinds, while the effect's
        // name contains neither spelling.
        t.Register<DoubleActionRogueLikeCardData, DoubleActionCardEffect>("DoubleActionRogueLikeCardData",
                                                                          "DoubleActionCardEffect");
        t.Register<HideTargetRoguelikeCardData, HideTargetCardEffect>("HideTargetRoguelikeCardData",
                                                                      "HideTargetCardEffect");
        t.Register<IncreaseCashProductionRoguelikeCardData, IncreaseCashProductionCardEffect>(
            "IncreaseCashProductionRoguelikeCardData", "IncreaseCashProductionCardEffect");
        t.Register<IncreaseDamageReceivedRoguelikeCardData, IncreaseDamageReceivedCardEffect>(
            "IncreaseDamageReceivedRoguelikeCardData", "IncreaseDamageReceivedCardEffect");
        t.Register<IncreaseExplosionAreaRoguelikeCardData, IncreaseExplosionAreaEffect>(
            "IncreaseExplosionAreaRoguelikeCardData", "IncreaseExplosionAreaEffect");
        t.Register<IncreaseSpawnAmountRoguelikeCardData, IncreaseSpawnAmountCardEffect>(
            "IncreaseSpawnAmountRoguelikeCardData", "IncreaseSpawnAmountCardEffect");
        t.Register<IncreaseXPGainedRoguelikeCardData, IncreaseXPGainedCardEffect>(
            "IncreaseXPGainedRoguelikeCardData", "IncreaseXPGainedCardEffect");
        // The last of the nineteen pairs. Counting the Register calls here against the card lines
        // in RegisterGameAssetKinds is a quick way to see whether a new card was added to only one
        // of the two.
        t.Register<ProjectilePenetrationRoguelikeCardData, ProjectilePenetrationCardEffect>(
            "ProjectilePenetrationRoguelikeCardData", "ProjectilePenetrationCardEffect");
        return t;
    }();
    return table;
}

// Pairs each condition's data kind with the class that evaluates it. One string is enough again,
// since these names do follow the rule: HasCompletedLevelRoguelikeConditionData without "Data" is
// HasCompletedLevelRoguelikeCondition.
const RoguelikeConditionKindTable& RoguelikeConditionKinds() {
    static const RoguelikeConditionKindTable table = [] {
        RoguelikeConditionKindTable t;
        t.Register<HasCharacterUnlockedRoguelikeConditionData, HasCharacterUnlockedRoguelikeCondition>(
            "HasCharacterUnlockedRoguelikeConditionData");
        t.Register<HasCompletedLevelRoguelikeConditionData, HasCompletedLevelRoguelikeCondition>(
            "HasCompletedLevelRoguelikeConditionData");
        t.Register<HasSelectedUnitRoguelikeConditionData, HasSelectedUnitRoguelikeCondition>(
            "HasSelectedUnitRoguelikeConditionData");
        // The odd capital L is present on both sides of this pair, so dropping "Data" still yields
        // the class name. Correcting only one of them would break that rule.
        t.Register<HasUnitToPullRogueLikeConditionData, HasUnitToPullRogueLikeCondition>(
            "HasUnitToPullRogueLikeConditionData");
        return t;
    }();
    return table;
}

void RegisterGameComponentKinds(engine::ComponentRegistry& kinds) {
    // The engine's and the studio package's kinds first, so that game kinds can extend them.
    engine::RegisterEngineComponents(kinds);
    QuillPackage::RegisterToolkitComponents(kinds);
    // Layers are named with the kinds, so every document that can carry a layer sees the names.
    BattleLayers::NameLayers();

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
        .Required("unitTemplatesData", &UnitsDataManager::unitTemplatesData)
        .AfterLoad(&CheckAuthoredRanges<UnitsDataManager>);
    kinds.Register<StatesManager>("StatesManager")
        .Required("allStates", &StatesManager::allStates)
        .AfterLoad([](StatesManager& states, engine::Validator& v) {
            if (states.allStates.empty()) {
                v.Error("allStates", "the campaign needs at least one state");
            }
        });
    kinds.Register<GameSceneManager>("GameSceneManager")
        .Required("transitionAnimator", &GameSceneManager::transitionAnimator);
    kinds.Register<CloudsTransitionView>("CloudsTransitionView");
    kinds.Register<GameInstantiator>("GameInstantiator");
    kinds.Register<PlayerDataBase>("PlayerDataBase").Required("database", &PlayerDataBase::database);
    kinds.Register<InitializeGame>("InitializeGame")
        .Field("initializationObjects", &InitializeGame::initializationObjects);
    kinds.Register<PavoInitialization>("PavoInitialization");
    kinds.Register<AnalyticsInitialization>("AnalyticsInitialization");

    // [SECTION] battle
    kinds.Register<GameplaySceneManager>("GameplaySceneManager")
        .Field("teamsManager", &GameplaySceneManager::teamsManager)
        .Field("enemyAIManager", &GameplaySceneManager::enemyAIManager)
        .Field("levelManager", &GameplaySceneManager::levelManager)
        .Field("gameplayEnvironmentsManager", &GameplaySceneManager::gameplayEnvironmentsManager)
        .Field("allCameras", &GameplaySceneManager::allCameras)
        .Field("gameplayVFXManager", &GameplaySceneManager::gameplayVFXManager)
        .Field("gameplayPlayerInfo", &GameplaySceneManager::gameplayPlayerInfo)
        .Field("inGameCardManager", &GameplaySceneManager::inGameCardManager)
        .Field("rogueLikeManager", &GameplaySceneManager::rogueLikeManager)
        .Field("tutorials", &GameplaySceneManager::tutorials);
    kinds.Register<LevelManager>("LevelManager")
        .Field("resultUI", &LevelManager::resultUI)
        .Field("timerDisplay", &LevelManager::timerDisplay)
        .Field("currentStateName", &LevelManager::currentStateName)
        .Field("lastStateName", &LevelManager::lastStateName)
        .Field("softCurrencyView", &LevelManager::softCurrencyView)
        .Field("debugLevelData", &LevelManager::debugLevelData);
    kinds.Register<TimerDisplay>("TimerDisplay").Field("timerText", &TimerDisplay::timerText);
    kinds.Register<ResultUI>("ResultUI")
        .Field("winContainer", &ResultUI::winContainer)
        .Field("winFinishButton", &ResultUI::winFinishButton)
        .Field("normalRewardViewTemplate", &ResultUI::normalRewardViewTemplate)
        .Field("softCurrencyRewardViewTemplate", &ResultUI::softCurrencyRewardViewTemplate)
        .Field("rewardsContainer", &ResultUI::rewardsContainer)
        .Field("loseContainer", &ResultUI::loseContainer)
        .Field("loseFinishButton", &ResultUI::loseFinishButton)
        .Field("retryButton", &ResultUI::retryButton)
        .Field("upgradeUnitButton", &ResultUI::upgradeUnitButton);
    auto rewardViewFields = [](auto&& kind) {
        kind.Field("descriptionText", &RewardView::descriptionText)
            .Field("iconImage", &RewardView::iconImage);
    };
    rewardViewFields(kinds.Register<SoftCurrencyRewardView>("SoftCurrencyRewardView"));
    rewardViewFields(kinds.Register<UnitRewardView>("UnitRewardView"));
    kinds.Register<ResultUiJuice>("ResultUiJuice");
    kinds.Register<UnitPortraits>("UnitPortraits")
        .Field("size", &UnitPortraits::size)
        .Field("portraitPart", &UnitPortraits::portraitPart)
        .Field("backdrop", &UnitPortraits::backdrop)
        .Field("viewDirection", &UnitPortraits::viewDirection)
        .Required("unitsDataManager", &UnitPortraits::unitsDataManager);
    kinds.RegisterRecord<EnvironmentInfo>("EnvironmentInfo")
        .Required("environment", &EnvironmentInfo::environment)
        .Field("statesTextColor", &EnvironmentInfo::statesTextColor);
    kinds.Register<GameplayEnvironmentsManager>("GameplayEnvironmentsManager")
        .Field("environmentInfos", &GameplayEnvironmentsManager::environmentInfos)
        .Field("levelsByEnvironment", &GameplayEnvironmentsManager::levelsByEnvironment)
        .Field("container", &GameplayEnvironmentsManager::container)
        .AfterLoad(&CheckAuthoredRanges<GameplayEnvironmentsManager>);
    kinds.Register<EnvironmentView>("EnvironmentView")
        .Field("enemyBaseRenderer", &EnvironmentView::enemyBaseRenderer);
    kinds.Register<TeamBase>("TeamBase")
        .Required("team", &TeamBase::team)
        .Field("spawnLineLimit", &TeamBase::spawnLineLimit)
        .Field("spawnLine", &TeamBase::spawnLine)
        .Field("healthBar", &TeamBase::healthBar)
        .AfterLoad(&CheckAuthoredRanges<TeamBase>);
    kinds.Register<TeamsManager>("TeamsManager")
        .Required("playerTeamBase", &TeamsManager::playerTeamBase)
        .Required("enemyTeamBase", &TeamsManager::enemyTeamBase);
    kinds.Register<EnemyAIManager>("EnemyAIManager")
        .Field("delayBetweenSpawns", &EnemyAIManager::delayBetweenSpawns)
        .AfterLoad(&CheckAuthoredRanges<EnemyAIManager>);
    // [SECTION] the battle as a player feels it: framing, pause and speed
    kinds.RegisterRecord<FramedLabel>("FramedLabel")
        .Field("label", &FramedLabel::label)
        .Field("anchor", &FramedLabel::anchor)
        .Field("offset", &FramedLabel::offset);
    kinds.Register<BattleCameraFraming>("BattleCameraFraming")
        .Field("framedPoints", &BattleCameraFraming::framedPoints)
        .Field("halfWidth", &BattleCameraFraming::halfWidth)
        .Field("halfLength", &BattleCameraFraming::halfLength)
        .Field("height", &BattleCameraFraming::height)
        .Field("covers", &BattleCameraFraming::covers)
        .Field("marginFraction", &BattleCameraFraming::marginFraction)
        .Field("labels", &BattleCameraFraming::labels);
    kinds.Register<BattlePauseUI>("BattlePauseUI")
        .Field("pauseButton", &BattlePauseUI::pauseButton)
        .Field("panel", &BattlePauseUI::panel)
        .Field("resumeButton", &BattlePauseUI::resumeButton)
        .Field("restartButton", &BattlePauseUI::restartButton)
        .Field("menuButton", &BattlePauseUI::menuButton)
        .Field("speedButton", &BattlePauseUI::speedButton)
        .Field("speedText", &BattlePauseUI::speedText)
        .Field("handGroup", &BattlePauseUI::handGroup)
        .Field("endedHandAlpha", &BattlePauseUI::endedHandAlpha)
        .Field("coinsKeptText", &BattlePauseUI::coinsKeptText);
    kinds.Register<CardTapFeedback>("CardTapFeedback");
    kinds.Register<SpawnLineFlash>("SpawnLineFlash");
    // [SECTION] battle cash and coins
    kinds.Register<GameplayPlayerInfo>("GameplayPlayerInfo")
        .Required("playerInfoData", &GameplayPlayerInfo::playerInfoData)
        .Field("playerMoneyUI", &GameplayPlayerInfo::playerMoneyUI);
    kinds.Register<PlayerMoneyUI>("PlayerMoneyUI")
        .Field("playerMoneyText", &PlayerMoneyUI::playerMoneyText)
        .Field("fillInImage", &PlayerMoneyUI::fillInImage)
        .Field("cashPerBar", &PlayerMoneyUI::cashPerBar)
        .AfterLoad(&CheckAuthoredRanges<PlayerMoneyUI>);
    kinds.Register<CoinDrop>("CoinDrop")
        .Field("jumpHeight", &CoinDrop::jumpHeight)
        .Field("jumpDuration", &CoinDrop::jumpDuration)
        .Field("bounceScale", &CoinDrop::bounceScale)
        .Field("randomDistanceRadius", &CoinDrop::randomDistanceRadius)
        .AfterLoad(&CheckAuthoredRanges<CoinDrop>);
    kinds.Register<SoftCurrencyView>("SoftCurrencyView")
        .Field("quantityText", &SoftCurrencyView::quantityText);
    // [SECTION] deploy cards
    kinds.Register<InGameCardManager>("InGameCardManager")
        .Required("inGameCardContainer", &InGameCardManager::inGameCardContainer);
    kinds.Register<InGameCardContainer>("InGameCardContainer")
        .Field("instantiatedCards", &InGameCardContainer::instantiatedCards)
        .Field("useOverrideUnits", &InGameCardContainer::useOverrideUnits)
        .Field("overrideUnits", &InGameCardContainer::overrideUnits);
    kinds.Register<InGameUnitCard>("InGameUnitCard")
        .Field("cardButton", &InGameUnitCard::cardButton)
        .Field("priceText", &InGameUnitCard::priceText)
        .Field("unitNameText", &InGameUnitCard::unitNameText)
        .Field("activeContainer", &InGameUnitCard::activeContainer)
        .Field("inactiveContainer", &InGameUnitCard::inactiveContainer)
        .Field("backgroundImage", &InGameUnitCard::backgroundImage)
        .Field("unitIcons", &InGameUnitCard::unitIcons)
        .Field("unitIconsGrayScale", &InGameUnitCard::unitIconsGrayScale)
        .Field("backgroundGrayScale", &InGameUnitCard::backgroundGrayScale);
    kinds.Register<DebugAddMoneyCard>("DebugAddMoneyCard")
        .Field("moneyAmountToAdd", &DebugAddMoneyCard::moneyAmountToAdd)
        .Field("buyButton", &DebugAddMoneyCard::buyButton);
    kinds.Register<DebugPlayerSquads>("DebugPlayerSquads")
        .Field("spawnSquads", &DebugPlayerSquads::spawnSquads)
        .Field("units", &DebugPlayerSquads::units)
        .Field("firstSquadTime", &DebugPlayerSquads::firstSquadTime)
        .Field("squadInterval", &DebugPlayerSquads::squadInterval)
        .Field("squadCount", &DebugPlayerSquads::squadCount)
        .AfterLoad(&CheckAuthoredRanges<DebugPlayerSquads>);
    // [SECTION] units
    kinds.Register<NormalUnit>("NormalUnit")
        .Field("mainCollider", &NormalUnit::mainCollider)
        .Field("viewContainer", &NormalUnit::viewContainer)
        .Field("renderer", &NormalUnit::renderer)
        .Field("startActionAudioKey", &NormalUnit::startActionAudioKey)
        .Field("hasAudioOnAction", &NormalUnit::hasAudioOnAction)
        .Field("weaponsView", &NormalUnit::weaponsView)
        .Field("deathRagdollMaterial", &NormalUnit::deathRagdollMaterial)
        .Field("shootSpawnPoint", &NormalUnit::shootSpawnPoint)
        .Field("unitChestView", &NormalUnit::unitChestView)
        .Field("unitNavMeshAgent", &NormalUnit::unitNavMeshAgent)
        .Field("healthBar", &NormalUnit::healthBar)
        .Field("animator", &NormalUnit::animator)
        .Field("timeToHitOnAnimation", &NormalUnit::timeToHitOnAnimation)
        .Field("ragdollHandler", &NormalUnit::ragdollHandler)
        .Field("overrideUnitInfo", &NormalUnit::overrideUnitInfo)
        .Field("overrideTeam", &NormalUnit::overrideTeam)
        .AfterLoad(&CheckAuthoredRanges<NormalUnit>);
    kinds.Register<RagdollUnitHandler>("RagdollUnitHandler")
        .Field("bones", &RagdollUnitHandler::bones)
        .Field("colliders", &RagdollUnitHandler::colliders);

    // [SECTION] projectiles: layer lists name the layers whose colliders a projectile touches
    kinds.RegisterBase<ProjectileBase>("ProjectileBase").Field("hitType", &ProjectileBase::HitType);
    kinds.Register<SimpleProjectile>("SimpleProjectile")
        .Extends<ProjectileBase>()
        .Field("minDistanceToHitEnemy", &SimpleProjectile::minDistanceToHitEnemy)
        .Field("projectileSpeed", &SimpleProjectile::projectileSpeed)
        .Field("delayToDestroy", &SimpleProjectile::delayToDestroy)
        .Property<std::vector<std::int64_t>>("targetLayer", LayerMaskField(&SimpleProjectile::targetLayer))
        .AfterLoad(&CheckAuthoredRanges<SimpleProjectile>);
    kinds.Register<RocketProjectile>("RocketProjectile")
        .Extends<SimpleProjectile>()
        .Field("explosionRadius", &RocketProjectile::explosionRadius)
        .Property<std::vector<std::int64_t>>("groundLayer",
                                             LayerMaskField<RocketProjectile>(&RocketProjectile::groundLayer))
        .AfterLoad(&CheckAuthoredRanges<RocketProjectile>);
    kinds.Register<SimpleGrenadeProjectile>("SimpleGrenadeProjectile")
        .Extends<ProjectileBase>()
        .Field("throwAngle", &SimpleGrenadeProjectile::throwAngle)
        .Field("explosionRadius", &SimpleGrenadeProjectile::explosionRadius)
        .Property<std::vector<std::int64_t>>("groundLayer",
                                             LayerMaskField(&SimpleGrenadeProjectile::groundLayer))
        .Property<std::vector<std::int64_t>>("targetLayer",
                                             LayerMaskField(&SimpleGrenadeProjectile::targetLayer))
        .AfterLoad(&CheckAuthoredRanges<SimpleGrenadeProjectile>);

    // [SECTION] player actions
    kinds.Register<PlayerActionButton>("PlayerActionButton")
        .Required("airStrikeActionData", &PlayerActionButton::airStrikeActionData)
        .Field("doActionButton", &PlayerActionButton::doActionButton)
        .Field("iconImage", &PlayerActionButton::iconImage)
        .Field("backgroundImage", &PlayerActionButton::backgroundImage)
        .Field("usesText", &PlayerActionButton::usesText)
        .Field("activeRocketSprite", &PlayerActionButton::activeRocketSprite)
        .Field("inactiveRocketSprite", &PlayerActionButton::inactiveRocketSprite)
        .Field("maxUses", &PlayerActionButton::maxUses);

    // [SECTION] visual feedback
    kinds.Register<GameplayVFXManager>("GameplayVFXManager")
        .Field("spawnUnitParticle", &GameplayVFXManager::spawnUnitParticle)
        .Field("blockHitParticle", &GameplayVFXManager::blockHitParticle)
        .Field("particleHitTemplates", &GameplayVFXManager::particleHitTemplates)
        .Field("hitUnitMaterial", &GameplayVFXManager::hitUnitMaterial)
        .Field("coinDropTemplate", &GameplayVFXManager::coinDropTemplate)
        .Field("groundTransform", &GameplayVFXManager::groundTransform);
    kinds.Register<ProjectileHitParticle>("ProjectileHitParticle")
        .Required("hitType", &ProjectileHitParticle::hitType)
        .Field("particle", &ProjectileHitParticle::particle);
    kinds.RegisterBase<FillInBarBase>("FillInBarBase")
        .Field("fillInImage", &FillInBarBase::fillInImage)
        .Field("fillInTransform", &FillInBarBase::fillInTransform)
        .Field("isWorld", &FillInBarBase::isWorld);
    kinds.Register<UnitHealthBar>("UnitHealthBar")
        .Extends<FillInBarBase>()
        .Field("barContainer", &UnitHealthBar::barContainer);
    kinds.Register<UnitPoseJuice>("UnitPoseJuice")
        .Field("animator", &UnitPoseJuice::animator)
        .Field("body", &UnitPoseJuice::body)
        .Field("weapon", &UnitPoseJuice::weapon)
        .Field("bounceHeight", &UnitPoseJuice::bounceHeight)
        .Field("swayDegrees", &UnitPoseJuice::swayDegrees)
        .Field("lungeDegrees", &UnitPoseJuice::lungeDegrees);
    kinds.Register<TeamBaseHealthBar>("TeamBaseHealthBar")
        .Extends<FillInBarBase>()
        .Field("hpQuantityText", &TeamBaseHealthBar::hpQuantityText)
        .Field("flashSprite", &TeamBaseHealthBar::flashSprite)
        .Field("barTransform", &TeamBaseHealthBar::barTransform);

    // [SECTION] sound, haptics and settings
    kinds.RegisterRecord<AudioData::AudioSourceWithLockers>("AudioSourceWithLockers")
        .Required("audioSource", &AudioData::AudioSourceWithLockers::audioSource)
        .Field("locked", &AudioData::AudioSourceWithLockers::locked);
    kinds.RegisterRecord<SceneMusic>("SceneMusic")
        .Required("sceneBuildIndex", &SceneMusic::sceneBuildIndex)
        .Required("musicKey", &SceneMusic::musicKey);
    kinds.Register<AudioManager>("AudioManager")
        .Required("audioMixer", &AudioManager::audioMixer)
        .Required("audioData", &AudioManager::audioData)
        .Field("audioSources", &AudioManager::audioSources)
        .Required("oneShotAudioSource", &AudioManager::oneShotAudioSource)
        .Field("musicData", &AudioManager::musicData)
        .Field("musicAudioSource", &AudioManager::musicAudioSource)
        .Field("sceneMusic", &AudioManager::sceneMusic);
    kinds.Register<ButtonSoundComponent>("ButtonSoundComponent")
        .Field("button", &ButtonSoundComponent::button)
        .Field("audioKey", &ButtonSoundComponent::audioKey);
    kinds.Register<HapticFeedbackPlayer>("HapticFeedbackPlayer")
        .Field("timeToWaitBetweenFeedbacks", &HapticFeedbackPlayer::timeToWaitBetweenFeedbacks);
    kinds.Register<HapticFeedback>("HapticFeedback");
    kinds.Register<SettingsPanel>("SettingsPanel")
        .Field("musicVolumeFill", &SettingsPanel::musicVolumeFill)
        .Field("musicVolumeText", &SettingsPanel::musicVolumeText)
        .Field("musicDownButton", &SettingsPanel::musicDownButton)
        .Field("musicUpButton", &SettingsPanel::musicUpButton)
        .Field("effectsVolumeFill", &SettingsPanel::effectsVolumeFill)
        .Field("effectsVolumeText", &SettingsPanel::effectsVolumeText)
        .Field("effectsDownButton", &SettingsPanel::effectsDownButton)
        .Field("effectsUpButton", &SettingsPanel::effectsUpButton)
        .Field("hapticsButton", &SettingsPanel::hapticsButton)
        .Field("hapticsText", &SettingsPanel::hapticsText)
        .Field("closeButton", &SettingsPanel::closeButton);
    kinds.Register<SettingsButton>("SettingsButton")
        .Required("settingsPanelTemplate", &SettingsButton::settingsPanelTemplate);
    // [SECTION] roguelike upgrades
    kinds.Register<RoguelikeManager>("RoguelikeManager")
        .Required("data", &RoguelikeManager::data)
        .Field("cardSelectorUI", &RoguelikeManager::cardSelectorUI)
        .Field("experienceBarUI", &RoguelikeManager::experienceBarUI)
        .Field("ignoreFirstRoguelike", &RoguelikeManager::ignoreFirstRoguelike);
    kinds.Register<RoguelikeCardsSelectorUI>("RoguelikeCardsSelectorUI")
        .Field("cardViews", &RoguelikeCardsSelectorUI::cardViews);
    kinds.Register<RoguelikeCardView>("RoguelikeCardView")
        .Field("mainIconImage", &RoguelikeCardView::mainIconImage)
        .Field("affectUnitIconImage", &RoguelikeCardView::affectUnitIconImage)
        .Field("quantityAffect", &RoguelikeCardView::quantityAffect)
        .Field("descriptionText", &RoguelikeCardView::descriptionText)
        .Field("selectCardButton", &RoguelikeCardView::selectCardButton)
        .Field("oneUnitTagObject", &RoguelikeCardView::oneUnitTagObject)
        .Field("affectedUnitText", &RoguelikeCardView::affectedUnitText)
        .Field("allUnitsTagObject", &RoguelikeCardView::allUnitsTagObject);
    kinds.Register<ExperienceBarUI>("ExperienceBarUI")
        .Field("fillInImage", &ExperienceBarUI::fillInImage)
        .Field("fillInTransform", &ExperienceBarUI::fillInTransform)
        .Field("isWorld", &ExperienceBarUI::isWorld)
        .Field("xpQuantityText", &ExperienceBarUI::xpQuantityText);

    // [SECTION] menu: the root and its tabs
    kinds.Register<MainMenuSceneManager>("MainMenuSceneManager")
        .Required("mainMenuTabUiManager", &MainMenuSceneManager::mainMenuTabUiManager)
        .Required("unitsMenuManager", &MainMenuSceneManager::unitsMenuManager)
        .Required("statesMenuManager", &MainMenuSceneManager::statesMenuManager)
        .Field("unlockUnitMenu", &MainMenuSceneManager::unlockUnitMenu)
        .Field("tutorials", &MainMenuSceneManager::tutorials);
    kinds.Register<MainMenuTabButton>("MainMenuTabButton")
        .Field("backgroundImage", &MainMenuTabButton::backgroundImage)
        .Field("selectedBackgroundSprite", &MainMenuTabButton::selectedBackgroundSprite)
        .Field("unselectedBackgroundSprite", &MainMenuTabButton::unselectedBackgroundSprite)
        .Field("selectedBackgroundColor", &MainMenuTabButton::selectedBackgroundColor)
        .Field("unselectedBackgroundColor", &MainMenuTabButton::unselectedBackgroundColor)
        .Required("button", &MainMenuTabButton::button)
        .Field("horizontalMultiplierWhenSelected", &MainMenuTabButton::horizontalMultiplierWhenSelected);
    kinds.Register<MainMenuTabUIManager>("MainMenuTabUIManager");
    kinds.Register<MainMenuTabsJuice>("MainMenuTabsJuice");
    // [SECTION] menu: the states map
    kinds.Register<StatesMenuManager>("StatesMenuManager")
        .Required("statesUiTab", &StatesMenuManager::statesUiTab);
    kinds.RegisterRecord<StateViewInfo>("StateViewInfo")
        .Field("stateKey", &StateViewInfo::stateKey)
        .Required("view", &StateViewInfo::view);
    kinds.Register<StatesUiTab>("StatesUiTab")
        .Field("tabButton", &StatesUiTab::tabButton)
        .Required("startGameButton", &StatesUiTab::startGameButton)
        .Field("stateTitleName", &StatesUiTab::stateTitleName)
        .Field("levelTitleName", &StatesUiTab::levelTitleName)
        .Field("stateInfos", &StatesUiTab::stateInfos)
        .Field("statesContainer", &StatesUiTab::statesContainer);
    kinds.Register<StateView>("StateView")
        .Field("stateUncompletedImage", &StateView::stateUncompletedImage)
        .Field("stateCompletedImage", &StateView::stateCompletedImage)
        .Field("unreachedState", &StateView::unreachedState)
        .Field("lockedStateSprite", &StateView::lockedStateSprite)
        .Field("ongoingStateSprite", &StateView::ongoingStateSprite)
        .Field("unlockUnitPinContainer", &StateView::unlockUnitPinContainer)
        .Field("unlockUnitPinText", &StateView::unlockUnitPinText)
        .Field("unlockUnitPinImage", &StateView::unlockUnitPinImage)
        .Field("stateProgress", &StateView::stateProgress)
        .Field("completedPinContainer", &StateView::completedPinContainer);
    kinds.Register<StatesMenuJuice>("StatesMenuJuice");
    // [SECTION] menu: the unit collection and the card shop
    kinds.RegisterRecord<ImageLook>("ImageLook")
        .Field("sprite", &ImageLook::sprite)
        .Field("color", &ImageLook::color);
    kinds.Register<UnitsMenuManager>("UnitsMenuManager")
        .Required("unitsTabUi", &UnitsMenuManager::unitsTabUi)
        .Field("unitStatsContainer", &UnitsMenuManager::unitStatsContainer)
        .Field("cardsResultContainer", &UnitsMenuManager::cardsResultContainer);
    kinds.Register<UnitsTabUI>("UnitsTabUI")
        .Field("tabButton", &UnitsTabUI::tabButton)
        .Required("unitViewTemplate", &UnitsTabUI::unitViewTemplate)
        .Required("unitsContainer", &UnitsTabUI::unitsContainer)
        .Field("buyButtons", &UnitsTabUI::buyButtons);
    kinds.Register<UnitView>("UnitView")
        .Field("unitName", &UnitView::unitName)
        .Field("levelText", &UnitView::levelText)
        .Field("unitImage", &UnitView::unitImage)
        .Field("unitUpgradeBarView", &UnitView::unitUpgradeBarView)
        .Field("viewButton", &UnitView::viewButton)
        .Field("backgroundImage", &UnitView::backgroundImage)
        .Field("lockedUnitBackgroundSprite", &UnitView::lockedUnitBackgroundSprite)
        .Field("normalRaritySprite", &UnitView::normalRaritySprite)
        .Field("rareRaritySprite", &UnitView::rareRaritySprite)
        .Field("rareColor", &UnitView::rareColor)
        .Field("normalColor", &UnitView::normalColor)
        .Field("notificationObject", &UnitView::notificationObject);
    kinds.Register<UnitUpgradeBarView>("UnitUpgradeBarView")
        .Field("upgradeFillBarImage", &UnitUpgradeBarView::upgradeFillBarImage)
        .Field("upgradeArrow", &UnitUpgradeBarView::upgradeArrow)
        .Field("readyToUpgradeFillBarSprite", &UnitUpgradeBarView::readyToUpgradeFillBarSprite)
        .Field("upgradeFillBarSprite", &UnitUpgradeBarView::upgradeFillBarSprite)
        .Field("upgradeFillBarText", &UnitUpgradeBarView::upgradeFillBarText);
    kinds.Register<UnitStatView>("UnitStatView")
        .Field("currentStatsText", &UnitStatView::currentStatsText)
        .Field("statsToAddText", &UnitStatView::statsToAddText);
    kinds.Register<UnitStatsContainer>("UnitStatsContainer")
        .Field("upgradeButton", &UnitStatsContainer::upgradeButton)
        .Field("upgradeButtonImage", &UnitStatsContainer::upgradeButtonImage)
        .Field("closeButton", &UnitStatsContainer::closeButton)
        .Field("unitUpgradeBarView", &UnitStatsContainer::unitUpgradeBarView)
        .Field("unitImage", &UnitStatsContainer::unitImage)
        .Field("rarityText", &UnitStatsContainer::rarityText)
        .Field("levelText", &UnitStatsContainer::levelText)
        .Field("unitName", &UnitStatsContainer::unitName)
        .Field("attackSpeedView", &UnitStatsContainer::attackSpeedView)
        .Field("healthView", &UnitStatsContainer::healthView)
        .Field("rangeView", &UnitStatsContainer::rangeView)
        .Field("speedView", &UnitStatsContainer::speedView)
        .Field("damageView", &UnitStatsContainer::damageView)
        .Field("costView", &UnitStatsContainer::costView)
        .Field("upgradeButtonAvailableSprite", &UnitStatsContainer::upgradeButtonAvailableSprite)
        .Field("upgradeButtonUnavailableSprite", &UnitStatsContainer::upgradeButtonUnavailableSprite);
    kinds.Register<UnlockUnitMenu>("UnlockUnitMenu")
        .Field("unitMainIcon", &UnlockUnitMenu::unitMainIcon)
        .Field("confirmButton", &UnlockUnitMenu::confirmButton)
        .Field("spawnCostText", &UnlockUnitMenu::spawnCostText)
        .Field("unitName", &UnlockUnitMenu::unitName);
    kinds.Register<UnitsMenuJuice>("UnitsMenuJuice");
    kinds.Register<BuyUnitCopiesButtonView>("BuyUnitCopiesButtonView")
        .Required("quantityToBuy", &BuyUnitCopiesButtonView::quantityToBuy)
        .Field("cardTitleText", &BuyUnitCopiesButtonView::cardTitleText)
        .Field("currencyQuantityText", &BuyUnitCopiesButtonView::currencyQuantityText)
        .Required("buyButton", &BuyUnitCopiesButtonView::buyButton)
        .Field("cardBackgroundImage", &BuyUnitCopiesButtonView::cardBackgroundImage)
        .Field("ableToBuyBackgroundSprite", &BuyUnitCopiesButtonView::ableToBuyBackgroundSprite)
        .Field("unableToBuyBackgroundSprite", &BuyUnitCopiesButtonView::unableToBuyBackgroundSprite)
        .AfterLoad(&CheckAuthoredRanges<BuyUnitCopiesButtonView>);
    kinds.Register<CardsResultContainer>("CardsResultContainer")
        .Required("cardsContainer", &CardsResultContainer::cardsContainer)
        .Required("cardResultTemplate", &CardsResultContainer::cardResultTemplate)
        .Field("closeButton", &CardsResultContainer::closeButton)
        .Field("buyUnitCopiesButtons", &CardsResultContainer::buyUnitCopiesButtons);
    kinds.Register<CardResultView>("CardResultView")
        .Field("unitImage", &CardResultView::unitImage)
        .Field("rarityImage", &CardResultView::rarityImage)
        .Field("unitNameText", &CardResultView::unitNameText)
        .Field("normalRaritySprite", &CardResultView::normalRaritySprite)
        .Field("rareRaritySprite", &CardResultView::rareRaritySprite)
        .Field("rareColor", &CardResultView::rareColor)
        .Field("normalColor", &CardResultView::normalColor);

    // [SECTION] tutorials: the three sequencers, the pointer's motion and the step kinds
    kinds.RegisterBase<FtueManagerBase>("FtueManagerBase")
        .Field("ftueParts", &FtueManagerBase::ftueParts)
        .Field("tutorialCanvas", &FtueManagerBase::tutorialCanvas)
        .Field("pointerView", &FtueManagerBase::pointerView);
    kinds.Register<GameplayFTUEManager>("GameplayFTUEManager").Extends<FtueManagerBase>();
    kinds.Register<Level2FtueManager>("Level2FtueManager").Extends<FtueManagerBase>();
    kinds.Register<StartLevel2FtueManager>("StartLevel2FtueManager").Extends<FtueManagerBase>();
    kinds.Register<FtuePointerJuice>("FtuePointerJuice")
        .Field("hand", &FtuePointerJuice::hand)
        .Field("ring", &FtuePointerJuice::ring)
        .Field("direction", &FtuePointerJuice::direction)
        .Field("amplitude", &FtuePointerJuice::amplitude)
        .Field("period", &FtuePointerJuice::period)
        .Field("pulseScale", &FtuePointerJuice::pulseScale)
        .Field("handSprite", &FtuePointerJuice::handSprite)
        .Field("ringSprite", &FtuePointerJuice::ringSprite);
    kinds.Register<FtueHighlightFrame>("FtueHighlightFrame")
        .Field("target", &FtueHighlightFrame::target)
        .Field("padding", &FtueHighlightFrame::padding)
        .Field("pulseScale", &FtueHighlightFrame::pulseScale)
        .Field("period", &FtueHighlightFrame::period);
    RegisterChooseUpgradeStep<ChooseUpgradeGameplayFtuePart>(kinds, "ChooseUpgradeGameplayFtuePart");
    RegisterDelayStep<DelayGameplayFtuePart>(kinds, "DelayGameplayFtuePart");
    RegisterDeployUnitStep<DeployUnitGameplayFtuePart>(kinds, "DeployUnitGameplayFtuePart");
    RegisterHighlightWithTextStep<HighlightWithTextGameplayFtuePart>(kinds,
                                                                     "HighlightWithTextGameplayFtuePart");
    kinds.Register<IgnoreFirstRoguelikeSelectionGameplayFtuePart>(
        "IgnoreFirstRoguelikeSelectionGameplayFtuePart");
    RegisterOverrideRoguelikeCardsStep<OverrideRoguelikeCardsGameplayFtuePart>(
        kinds, "OverrideRoguelikeCardsGameplayFtuePart");
    kinds.Register<OverrideStarterUnitsGameplayFtuePart>("OverrideStarterUnitsGameplayFtuePart")
        .Field("initialUnitClass", &OverrideStarterUnitsGameplayFtuePart::initialUnitClass);
    kinds.Register<WaitGameFinishGameplayFtuePart>("WaitGameFinishGameplayFtuePart");
    RegisterChooseUpgradeStep<BuyShieldGuardLevel2FtuePart>(kinds, "BuyShieldGuardLevel2FtuePart");
    RegisterDelayStep<DelayLevel2FtuePart>(kinds, "DelayLevel2FtuePart");
    RegisterDeployUnitStep<DeployUnitLevel2FtuePart>(kinds, "DeployUnitLevel2FtuePart");
    RegisterHighlightWithTextStep<HighlightWithTextLevel2FtuePart>(kinds, "HighlightWithTextLevel2FtuePart");
    RegisterOverrideRoguelikeCardsStep<OverrideRoguelikeCardLevel2FtuePart>(
        kinds, "OverrideRoguelikeCardLevel2FtuePart");
    kinds.Register<WaitGameFinishLevel2FtuePart>("WaitGameFinishLevel2FtuePart");
    kinds.Register<WaitReachMoneyLevel2FtuePart>("WaitReachMoneyLevel2FtuePart")
        .Field("waitMoneyText", &WaitReachMoneyLevel2FtuePart::waitMoneyText)
        .Field("cashHighlight", &WaitReachMoneyLevel2FtuePart::cashHighlight)
        .Field("unitIndexOnSelectedUnits", &WaitReachMoneyLevel2FtuePart::unitIndexOnSelectedUnits)
        .Field("unitsToBuy", &WaitReachMoneyLevel2FtuePart::unitsToBuy);
    kinds.Register<WaitRoguelikeCloseLevel2FtuePart>("WaitRoguelikeCloseLevel2FtuePart");
    kinds.Register<CloseNewUnitLevel2FtuePart>("CloseNewUnitLevel2FtuePart")
        .Field("closeNewUnit", &CloseNewUnitLevel2FtuePart::closeNewUnit)
        .Field("allScreenShow", &CloseNewUnitLevel2FtuePart::allScreenShow);
    kinds.Register<InitLevelStartLevel2FtuePart>("InitLevelStartLevel2FtuePart")
        .Field("startGameButtonObject", &InitLevelStartLevel2FtuePart::startGameButtonObject)
        .Field("messageText", &InitLevelStartLevel2FtuePart::messageText);
}

} // namespace lanefront
