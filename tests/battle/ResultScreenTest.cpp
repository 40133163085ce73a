// The shipped battle's result screen: what a win lists, what a loss offers, where each button
// leads, and that no tap gets through the clouds of the scene change that follows.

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
#include "meta/MenuStartButton.h"
#include "meta/StatesManager.h"
#include "tests/battle/ShippedBattleFixture.h"

namespace lanefront::testing {
namespace {

class ResultScreenTest : public ShippedBattleFixture {
protected:
    // The argument includes inactive objects, which is needed because the screen is hidden during
    // the battle and again after a button is tapped.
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
        // Gives up after 7200 frames, so waves that stop coming fail the count below instead of
        // hanging the test.
        for (int i = 0; i < 60 * 120 && battle.GameplayPlayerInfo()->KilledEnemies() < kills; ++i) {
            ChooseFirstOfferedCard(); // every level-up pauses the battle on a choice
            for (UnitBase* enemy : battle.TeamsManager()->EnemyTeam()) {
                // Units that have died may still be in the list and would waste the frame's kill.
                // The loop is left right after the hit, so it does not walk on through a list that
                // the death may have changed.
                if (!enemy->IsDied()) {
                    enemy->GetHit(TeamsType::Player, 1e6f);
                    break;
                }
            }
            app->Step();
        }
        // An assert in a helper ends the helper and not the calling test, which goes on with the
        // failure recorded.
        ASSERT_EQ(battle.GameplayPlayerInfo()->KilledEnemies(), kills);
    }

    void Tap(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        auto* rect = button->GetGameObject().GetComponent<engine::RectTransform>();
        // TapNow returns the object that took the tap. It must be the button itself, so anything
        // lying over it makes this fail.
        EXPECT_EQ(engine::EventSystem::Current()->TapNow(*rect), &button->GetGameObject());
    }

    // Steps until the scene change that a button started is over.
    void FinishSceneChange() {
        GameSceneManager* scenes = GameManager::Instance()->GameSceneManager();
        // With no change under way this passes at once, so it does not prove that the button
        // started one; callers check where they ended up.
        for (int i = 0; i < 300 && scenes->IsInTransition(); ++i) {
            app->Step();
        }
        EXPECT_FALSE(scenes->IsInTransition());
    }

    // The player data and the level's reward list keep plain pointers to these. They are members
    // so that they live as long as the test keeps stepping.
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
    // The empty entry must be skipped: the list expected below goes from the currency straight to
    // the two units.
    level.rewards = {&softCurrency, nullptr, &riflemanCopies, &sniperUnlock};
    // The level is replaced while the battle is already running, which works because its rewards
    // are read when the battle ends.
    PlayerDataBase::Instance()->SelectedLevelData().levelData = &level;
    // Taken before the win, so the expected sum uses the state being played, whatever the win does
    // to the progress.
    const StateData* state = GameManager::Instance()->StatesManager()->GetFirstAvailableStateToPlay();
    ASSERT_NE(state, nullptr);
    KillEnemies(battle, 7);

    // Far more damage than a base can take, so the battle is won within this call and the screen
    // can be checked without a step.
    battle.TeamsManager()->EnemyTeamBase()->GetHit(TeamsType::Player, 1e9f);
    ASSERT_TRUE(Screen().GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(Screen().isWin);
    EXPECT_TRUE(Screen().winContainer->ActiveSelf());
    EXPECT_FALSE(Screen().loseContainer->ActiveSelf());
    const AvailableUnitsData& units = *GameManager::Instance()->UnitsDataManager()->AvailableUnitsData();
    // Kill income and the level's reward are joined in one entry: at 2 per kill it would read 7 *
    // 2 + 50 = 64. The copies and the unlock are both listed by the unit's name, without an
    // amount.
    EXPECT_EQ(Entries(), (std::vector<std::string>{std::to_string(7 * state->SoftCurrencyPerKill() + 50),
                                                   units.GetUnit(UnitClass::Rifleman)->UnitName(),
                                                   units.GetUnit(UnitClass::Sniper)->UnitName()}));

    // Continue leads to the menu; behind the clouds its start button takes no tap.
    app->Step();
    Tap(Screen().winFinishButton.Get());
    EXPECT_FALSE(Screen().GetGameObject().ActiveSelf());
    // The menu's scene is loaded while the change is still going on, so the wait is for its button
    // and not for the end of the change.
    for (int i = 0; i < 120 && !app->FindObjectOfType<MenuStartButton>(); ++i) {
        app->Step();
    }
    auto* start = app->FindObjectOfType<MenuStartButton>();
    ASSERT_NE(start, nullptr);
    // Without this the refused tap below could not be put down to the clouds.
    ASSERT_TRUE(GameManager::Instance()->GameSceneManager()->IsInTransition());
    auto* startRect = start->GetGameObject().GetComponent<engine::RectTransform>();
    EXPECT_NE(engine::EventSystem::Current()->TapNow(*startRect), &start->GetGameObject());
    FinishSceneChange();
    // The same tap on the same button now succeeds, which shows that the clouds were what stopped
    // it before.
    EXPECT_EQ(engine::EventSystem::Current()->TapNow(*startRect), &start->GetGameObject());
}

TEST_F(ResultScreenTest, ALevelRewardingOnlySoftCurrencyShowsOneEntry) {
    GameplaySceneManager& battle = IntoTheFirstBattle();
    softCurrency.itemAmount = {ItemKey::SoftCurrency, 50};
    level.rewards = {&softCurrency};
    PlayerDataBase::Instance()->SelectedLevelData().levelData = &level;
    // No frame has run since the battle was entered, so there are no kills and the sum is 0 + 50.
    battle.TeamsManager()->EnemyTeamBase()->GetHit(TeamsType::Player, 1e9f);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"50"}));
}

// One way out of a lost battle: the button's name, which also names the test, the scene it must
// lead to, and whether the menu should open on the units.
struct LossExit {
    const char* button;
    int scene;
    bool opensOnUnits;
};

// Adds a parameter to the fixture above, so each exit runs as a test of its own with a fresh
// battle and the same helpers.
class ResultScreenLossTest : public ResultScreenTest, public ::testing::WithParamInterface<LossExit> {};

TEST_P(ResultScreenLossTest, ALossListsNothingAndEachButtonLeavesItsWay) {
    GameplaySceneManager& battle = IntoTheFirstBattle();
    battle.TeamsManager()->PlayerTeamBase()->GetHit(TeamsType::Enemy, 1e9f);
    // This screen belongs to the lost battle's scene, so the reference is not used after the scene
    // change below.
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
    // Any name other than the first two picks the finish button, so "menu" is covered by the last
    // branch.
    engine::Button* button = which == "retry"     ? screen.retryButton.Get()
                             : which == "upgrade" ? screen.upgradeUnitButton.Get()
                                                  : screen.loseFinishButton.Get();
    Tap(button);
    FinishSceneChange();
    EXPECT_EQ(app->Scenes().GetActiveScene().buildIndex, GetParam().scene);
    // The upgrade and menu buttons lead to the same scene, and this flag is what tells them apart.
    EXPECT_EQ(GameManager::Instance()->IsToOpenFromUnitsMenu, GetParam().opensOnUnits);
    // Retry ends in the scene it started from, so the index alone proves little. The lost battle
    // was finished, and one that is not must therefore be new.
    if (GetParam().scene == GameSceneManager::GAMEPLAY_SCENE_INDEX) {
        ASSERT_NE(GameplaySceneManager::Instance(), nullptr);
        EXPECT_FALSE(GameplaySceneManager::Instance()->LevelManager()->IsGameFinished) << "a new battle";
    }
}

// The last argument names each test after its button. Such names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Exits, ResultScreenLossTest,
                         ::testing::Values(LossExit{"retry", GameSceneManager::GAMEPLAY_SCENE_INDEX, false},
                                           LossExit{"upgrade", GameSceneManager::MAIN_MENU_SCENE_INDEX, true},
                                           LossExit{"menu", GameSceneManager::MAIN_MENU_SCENE_INDEX, false}),
                         [](const auto& param) { return std::string(param.param.button); });

} // namespace
} // namespace lanefront::testing
