// The shipped battle's result screen: what a win lists, what a loss offers, where each button
// leads, and that no tap gets through the clouds of the scene change that follows.

#include "battle/EnemyAIManager.h"
#include "battle/GameplayPlayerInfo.h"
#include "battle/LevelManager.h"
#include "battle/ResultUI.h"
#include "battle/TeamBase.h"
#include "battle/TeamsManager.h"
#include "battle/units/UnitBase.h"
#include "catalog/UnitsDataManager.h"
#include "core/GameManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "meta/StatesManager.h"
#include "meta/StatesUiTab.h"
#include "meta/UnitsMenuManager.h"
#include "tests/battle/ShippedBattleFixture.h"

namespace lanefront::testing {
namespace {

class ResultScreenTest : public ShippedBattleFixture {
protected:
    ResultUI& Screen() { return *app->FindObjectOfType<ResultUI>(true); }

    // The descriptions of the win panel's entries, in list order.
    std::vector<std::string> Entries() {
        std::vector<std::string> out;
        for (engine::Transform* child : Screen().rewardsContainer->Children()) {
            out.push_back(child->GetGameObject().GetComponent<RewardView>()->descriptionText->text);
        }
        return out;
    }

    // Kills enemies one a frame as the waves bring them.
    void KillEnemies(GameplaySceneManager& battle, int kills) {
        for (int i = 0; i < 60 * 120 && battle.GameplayPlayerInfo()->KilledEnemies() < kills; ++i) {
            ChooseFirstOfferedCard(); // every level-up pauses the battle on a choice
            for (UnitBase* enemy : battle.TeamsManager()->EnemyTeam()) {
                if (!enemy->IsDied()) {
                    enemy->GetHit(TeamsType::Player, 1e6f);
                    break;
                }
            }
            app->Step();
        }
        ASSERT_EQ(battle.GameplayPlayerInfo()->KilledEnemies(), kills);
    }

    void Tap(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        auto* rect = button->GetGameObject().GetComponent<engine::RectTransform>();
        EXPECT_EQ(engine::EventSystem::Current()->TapNow(*rect), &button->GetGameObject());
    }

    // Steps until the scene change that a button started is over.
    void FinishSceneChange() {
        GameSceneManager* scenes = GameManager::Instance()->GameSceneManager();
        for (int i = 0; i < 300 && scenes->IsInTransition(); ++i) {
            app->Step();
        }
        EXPECT_FALSE(scenes->IsInTransition());
    }

    LevelData level;
    ItemRewardData softCurrency, riflemanCopies;
    UnitRewardData sniperUnlock;
};

TEST_F(ResultScreenTest, AWinListsTheSoftCurrencyThenEveryUnitRewardInLevelOrder) {
    GameplaySceneManager& battle = IntoTheFirstBattle();
    EXPECT_FALSE(Screen().GetGameObject().ActiveSelf()) << "hidden during the battle";
    softCurrency.itemAmount = {ItemKey::SoftCurrency, 50};
    riflemanCopies.itemAmount = {ItemKey::RiflemanCopy, 5};
    sniperUnlock.unitToUnlock = UnitClass::Sniper;
    level.rewards = {&softCurrency, nullptr, &riflemanCopies, &sniperUnlock};
    PlayerDataBase::Instance()->SelectedLevelData().levelData = &level;
    const StateData* state = GameManager::Instance()->StatesManager()->GetFirstAvailableStateToPlay();
    ASSERT_NE(state, nullptr);
    KillEnemies(battle, 7);

    battle.TeamsManager()->EnemyTeamBase()->GetHit(TeamsType::Player, 1e9f);
    ASSERT_TRUE(Screen().GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(Screen().isWin);
    EXPECT_TRUE(Screen().winContainer->ActiveSelf());
    EXPECT_FALSE(Screen().loseContainer->ActiveSelf());
    const AvailableUnitsData& units = *GameManager::Instance()->UnitsDataManager()->AvailableUnitsData();
    EXPECT_EQ(Entries(), (std::vector<std::string>{std::to_string(7 * state->SoftCurrencyPerKill() + 50),
                                                   units.GetUnit(UnitClass::Rifleman)->UnitName(),
                                                   units.GetUnit(UnitClass::Sniper)->UnitName()}));

    // Continue leads to the map; its start button waits behind the clouds for the fill of the
    // state just won, then takes a tap.
    app->Step();
    Tap(Screen().winFinishButton.Get());
    EXPECT_FALSE(Screen().GetGameObject().ActiveSelf());
    for (int i = 0; i < 120 && !app->FindObjectOfType<StatesUiTab>(); ++i) {
        app->Step();
    }
    auto* map = app->FindObjectOfType<StatesUiTab>();
    ASSERT_NE(map, nullptr);
    app->Step(); // the menu starts
    ASSERT_TRUE(GameManager::Instance()->GameSceneManager()->IsInTransition());
    engine::GameObject& start = map->startGameButton->GetGameObject();
    EXPECT_FALSE(start.ActiveSelf());
    EXPECT_TRUE(map->HasFillAnimation());
    FinishSceneChange();
    for (int i = 0; i < 120 && !start.ActiveSelf(); ++i) {
        app->Step();
    }
    // The Sniper unlocked by the win is announced over the map first.
    auto* announcement = MainMenuSceneManager::Instance()->UnlockUnitMenu();
    ASSERT_TRUE(announcement->IsShown());
    auto* startRect = start.GetComponent<engine::RectTransform>();
    EXPECT_EQ(engine::EventSystem::Current()->TapNow(*startRect), nullptr);
    app->Step();
    Tap(announcement->confirmButton.Get());
    EXPECT_FALSE(announcement->IsShown());
    EXPECT_EQ(engine::EventSystem::Current()->TapNow(*startRect), &start);
}

TEST_F(ResultScreenTest, ALevelRewardingOnlySoftCurrencyShowsOneEntry) {
    GameplaySceneManager& battle = IntoTheFirstBattle();
    softCurrency.itemAmount = {ItemKey::SoftCurrency, 50};
    level.rewards = {&softCurrency};
    PlayerDataBase::Instance()->SelectedLevelData().levelData = &level;
    battle.TeamsManager()->EnemyTeamBase()->GetHit(TeamsType::Player, 1e9f);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"50"}));
}

struct LossExit {
    const char* button;
    int scene;
    bool opensOnUnits;
};

class ResultScreenLossTest : public ResultScreenTest, public ::testing::WithParamInterface<LossExit> {};

TEST_P(ResultScreenLossTest, ALossListsNothingAndEachButtonLeavesItsWay) {
    GameplaySceneManager& battle = IntoTheFirstBattle();
    battle.TeamsManager()->PlayerTeamBase()->GetHit(TeamsType::Enemy, 1e9f);
    ResultUI& screen = Screen();
    ASSERT_TRUE(screen.GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(screen.isWin);
    EXPECT_TRUE(screen.loseContainer->ActiveSelf());
    EXPECT_FALSE(screen.winContainer->ActiveSelf());
    EXPECT_TRUE(Entries().empty());
    EXPECT_TRUE(screen.retryButton->GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(screen.upgradeUnitButton->GetGameObject().ActiveInHierarchy());

    app->Step();
    std::string which = GetParam().button;
    engine::Button* button = which == "retry"     ? screen.retryButton.Get()
                             : which == "upgrade" ? screen.upgradeUnitButton.Get()
                                                  : screen.loseFinishButton.Get();
    Tap(button);
    FinishSceneChange();
    EXPECT_EQ(app->Scenes().GetActiveScene().buildIndex, GetParam().scene);
    EXPECT_EQ(GameManager::Instance()->IsToOpenFromUnitsMenu, GetParam().opensOnUnits);
    if (GetParam().scene == GameSceneManager::GAMEPLAY_SCENE_INDEX) {
        ASSERT_NE(GameplaySceneManager::Instance(), nullptr);
        EXPECT_FALSE(GameplaySceneManager::Instance()->LevelManager()->IsGameFinished) << "a new battle";
    }
}

INSTANTIATE_TEST_SUITE_P(Exits, ResultScreenLossTest,
                         ::testing::Values(LossExit{"retry", GameSceneManager::GAMEPLAY_SCENE_INDEX, false},
                                           LossExit{"upgrade", GameSceneManager::MAIN_MENU_SCENE_INDEX, true},
                                           LossExit{"menu", GameSceneManager::MAIN_MENU_SCENE_INDEX, false}),
                         [](const auto& param) { return std::string(param.param.button); });

// After a loss the battle goes on behind the result screen, but its timetable must not: the
// waves would come without end.
TEST_F(ResultScreenTest, AfterALossNoNewWaveComesButTheFieldFightsOn) {
    GameplaySceneManager& battle = IntoTheRunningBattle();
    battle.LevelManager()->OnBaseDestroyed(TeamsType::Player);
    EnemyAIManager* enemies = battle.EnemyAIManager();
    ASSERT_NE(enemies, nullptr);
    const auto started = enemies->spawnedWaves;
    const int cycles = enemies->waveResetCount;
    for (int i = 0; i < 60 * 120; ++i) {
        app->Step();
    }
    EXPECT_EQ(enemies->spawnedWaves, started);
    EXPECT_EQ(enemies->waveResetCount, cycles);
    EXPECT_GT(battle.LevelManager()->ElapsedTime, 100.0f) << "the battle itself goes on";
}

} // namespace
} // namespace lanefront::testing
