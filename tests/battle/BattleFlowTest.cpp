/*
 * Runs the small battle from its first frame to a win or a loss and checks the wave timetable, the
 * bases' health, the clock text and what each ending does to time. Tests write the level and wave
 * data first, then start the battle and step it frame by frame. Wave starts are not reported
 * directly but inferred from growth of the enemy team. The endings are triggered by hitting a
 * base, and their events have already fired when GetHit returns.
 */
#include "battle/TimerDisplay.h"
#include "engine/platform/PublisherSdk.h"
#include "tests/battle/BattleTestFixture.h"

namespace lanefront::testing {
namespace {

class BattleFlowTest : public BattleTestFixture {
protected:
    // Logs the battle clock at every wave start (a wave of one unit per listed time).
    std::vector<float> RunWaves(const std::vector<float>& times, float rest, float seconds) {
        const UnitInfo& soldier = Kind(UnitClass::Rifleman, UnitType::GROUND, 0.1f);
        for (float t : times) {
            waves.waveDataList.push_back({t, {&soldier}});
        }
        waves.timeToRestartWaves = rest;
        StartBattle();
        std::vector<float> starts;
        size_t seen = 0;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            app->Step();
            // Growth is checked once a frame, so waves that start on the same frame would be
            // logged as one, and an enemy leaving the list could hide a later start.
            if (teams->EnemyTeam().size() > seen) {
                seen = teams->EnemyTeam().size();
                starts.push_back(levelManager->ElapsedTime);
            }
        }
        return starts;
    }
};

TEST_F(BattleFlowTest, WavesRepeatAfterTheLastWavePlusTheRest) {
    // A cycle lasts 25 + 15 = 40 s, which puts the second at 40, 50 and 65. The run stops at 70 s,
    // before a third could begin at 80, so one reset is expected.
    std::vector<float> starts = RunWaves({0, 10, 25}, 15, 70);
    std::vector<float> expected{0, 10, 25, 40, 50, 65};
    ASSERT_EQ(starts.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(starts[i], expected[i], 3.0 / 60) << i; // the set-up comes a frame after the start
    }
    EXPECT_EQ(enemies->waveResetCount, 1);
}

TEST_F(BattleFlowTest, WavesDueAtTheEndOfACycleWithoutRestStillStart) {
    // Cycles of 10 s: 0, 10, 10 | 10, 20, 20 | 20...
    RunWaves({0, 10, 10}, 0, 25);
    // Two full cycles of three waves plus the one due at 20 make seven; the third cycle's other
    // waves wait until 30, past the 25 s run.
    EXPECT_EQ(teams->EnemyTeam().size(), 7u);
    EXPECT_EQ(enemies->waveResetCount, 2);
}

TEST_F(BattleFlowTest, TwoWavesOfOneTimeStartOnConsecutiveFramesInListOrder) {
    const UnitInfo& first = Kind(UnitClass::Rifleman, UnitType::GROUND, 0.1f);
    const UnitInfo& second = Kind(UnitClass::Shield, UnitType::GROUND, 0.1f);
    // The empty wave is listed last but due first, so due time decides before list order does. The
    // long rest keeps a second cycle out of the counts.
    waves.waveDataList = {{5, {&first}}, {5, {&second}}, {1, {}}};
    waves.timeToRestartWaves = 100;
    StartBattle();
    while (levelManager->ElapsedTime < 1.0f) {
        app->Step();
    }
    // One more frame lets the wave manager act on a clock that has reached 1 s, whichever of the
    // two updates first.
    app->Step();
    EXPECT_EQ(enemies->spawnedWaves.size(), 1u) << "an empty wave is marked spawned";
    while (teams->EnemyTeam().empty()) {
        app->Step();
    }
    EXPECT_EQ(teams->EnemyTeam()[0]->CurrentClass(), UnitClass::Rifleman);
    app->Step();
    ASSERT_EQ(teams->EnemyTeam().size(), 2u);
    EXPECT_EQ(teams->EnemyTeam()[1]->CurrentClass(), UnitClass::Shield);
}

TEST_F(BattleFlowTest, BasesGetTheLevelsHealthAtTheStartAndTheClockShowsIt) {
    level.playerBaseMaxHealth = 321;
    level.enemyBaseMaxHealth = 654;
    // The set-up happens on this first frame, so the level's health values have to be written
    // before it.
    app->Step();
    EXPECT_FLOAT_EQ(playerBase->CurrentHealth(), 321);
    EXPECT_FLOAT_EQ(enemyBase->MaxHealth(), 654);
    // Fractions of a second are dropped, not rounded: 75.9 shows as 75 s, and 3599.5 stays at
    // 59:59 without gaining an hours field. 3725 splits into 3600 + 2 * 60 + 5.
    EXPECT_EQ(TimerDisplay::FormatTime(75.9f, false), "01:15");
    EXPECT_EQ(TimerDisplay::FormatTime(3725, TimerDisplay::CanDisplayHours(3725)), "01:02:05");
    EXPECT_EQ(TimerDisplay::FormatTime(3599.5f, TimerDisplay::CanDisplayHours(3599.5f)), "59:59");
}

TEST_F(BattleFlowTest, AWinShowsTheResultRaisesTheWinEventAndOnlyThenFreezesTime) {
    StartBattle();
    std::vector<std::string> order;
    // Both listeners record the time scale at the moment they are called, which is how the test
    // tells a freeze after the events from one before them.
    levelManager->OnShowResult.Subscribe([&](bool win) {
        order.push_back(std::string(win ? "win" : "loss") + " shown at scale " +
                        std::to_string(app->TimeScale()));
    });
    levelManager->OnPlayerWinCallback.Subscribe(
        [&] { order.push_back("win event at scale " + std::to_string(app->TimeScale())); });
    enemyBase->GetHit(TeamsType::Player, 5000);
    EXPECT_TRUE(levelManager->IsGameFinished);
    EXPECT_EQ(order,
              (std::vector<std::string>{"win shown at scale 1.000000", "win event at scale 1.000000"}));
    EXPECT_EQ(app->TimeScale(), 0);
    float clock = levelManager->ElapsedTime;
    StepFrames(10);
    EXPECT_FLOAT_EQ(levelManager->ElapsedTime, clock);
}

TEST_F(BattleFlowTest, ALossShowsTheResultAndTheBattleGoesOn) {
    StartBattle();
    std::vector<bool> shown;
    int wins = 0;
    levelManager->OnShowResult.Subscribe([&](bool win) { shown.push_back(win); });
    levelManager->OnPlayerWinCallback.Subscribe([&] { ++wins; });
    playerBase->GetHit(TeamsType::Enemy, 5000);
    EXPECT_EQ(shown, (std::vector<bool>{false}));
    EXPECT_EQ(wins, 0);
    // Unlike a win, a loss leaves the scale at 1, so the clock must still move.
    EXPECT_EQ(app->TimeScale(), 1);
    float clock = levelManager->ElapsedTime;
    StepFrames(10);
    EXPECT_GT(levelManager->ElapsedTime, clock);
}

} // namespace
} // namespace lanefront::testing
