// The end of a battle: the first base to fall decides, and the kills are paid once, at the rate
// of the state the battle was played in.

#include "tests/battle/BattleHudFixture.h"

namespace lanefront::testing {
namespace {

class BattleResultTest : public BattleHudFixture {
protected:
    // Two states of one level each: winning the first completes it and moves the campaign on to
    // a state that pays ten times as much per kill.
    void TwoStatesOfOneLevel() {
        campaign = std::make_unique<TestCampaign>(std::vector<int>{1, 1});
        campaign->states[0]->softCurrencyPerKill = 5;
        campaign->states[1]->softCurrencyPerKill = 50;
        GameManager::Instance()->statesManager->allStates = campaign->StateList();
    }
    void KillEnemies(int n) {
        const UnitInfo& soldier = Kind(UnitClass::Rifleman, UnitType::GROUND, 1);
        for (int i = 0; i < n; ++i) {
            Kill(Spawn(soldier, TeamsType::Enemy, {0, 0, 0}));
        }
    }
    int FinishedLevels() {
        int finished = 0;
        for (const StateSaveData& state : db->StateSaveDatas()) {
            finished += state.FinishedLevelAmount;
        }
        return finished;
    }
};

TEST_F(BattleResultTest, TheFirstBaseToFallDecidesAndTheKillsArePaidOnce) {
    struct Case {
        const char* name;
        bool playerBaseFirst;
        bool sameFrame; // both bases fall in one frame, or the battle runs on between them
        bool win;
    };
    for (const Case& c : {Case{"loss, then the enemy base later", true, false, false},
                          Case{"loss and win in one frame", true, true, false},
                          Case{"win and loss in one frame", false, true, true}}) {
        TearDown();
        databaseAsset.databaseData = {};
        SetUp();
        TwoStatesOfOneLevel();
        StartBattle();
        std::vector<bool> shown;
        int wins = 0;
        levelManager->OnShowResult.Subscribe([&](bool win) { shown.push_back(win); });
        levelManager->OnPlayerWinCallback.Subscribe([&] { ++wins; });
        KillEnemies(2);
        TeamBase& first = c.playerBaseFirst ? *playerBase : *enemyBase;
        TeamBase& second = c.playerBaseFirst ? *enemyBase : *playerBase;
        first.GetHit(first.team == TeamsType::Player ? TeamsType::Enemy : TeamsType::Player, 5000);
        if (!c.sameFrame) {
            StepFrames(30);
            KillEnemies(1); // the battle goes on behind the loss screen
        }
        second.GetHit(second.team == TeamsType::Player ? TeamsType::Enemy : TeamsType::Player, 5000);
        StepFrames(2);

        EXPECT_EQ(shown, std::vector<bool>{c.win}) << c.name;
        EXPECT_EQ(wins, c.win ? 1 : 0) << c.name;
        EXPECT_EQ(FinishedLevels(), c.win ? 1 : 0) << c.name << ": only a win completes the level";
        EXPECT_EQ(db->GetItemAmount(ItemKey::SoftCurrency), 2 * 5) << c.name << ": two kills, paid once";
    }
}

TEST_F(BattleResultTest, AWinThatCompletesTheStatePaysAtThePlayedStatesRate) {
    TwoStatesOfOneLevel();
    StartBattle();
    KillEnemies(3);
    EXPECT_EQ(cash->GetSoftCurrencyPerEnemiesKilled(), 15) << "what the coins showed during the battle";
    enemyBase->GetHit(TeamsType::Player, 5000);
    ASSERT_EQ(FinishedLevels(), 1);
    EXPECT_EQ(GameManager::Instance()->StatesManager()->GetFirstAvailableStateToPlay(),
              campaign->states[1].get())
        << "the campaign moved on";
    EXPECT_EQ(db->GetItemAmount(ItemKey::SoftCurrency), 15);
    EXPECT_EQ(cash->GetSoftCurrencyPerEnemiesKilled(), 15) << "what the result screen lists";
}

} // namespace
} // namespace lanefront::testing
