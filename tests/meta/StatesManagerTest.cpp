/*
 * Checks how the campaign's current state and level, progress percentages, pin labels and saved
 * selection follow from the number of wins stored per state. Each test builds a small campaign
 * from a list of level counts, hands its states to a StatesManager and adds wins through the
 * player database. The manager's answers are then compared with the campaign's own objects, by
 * address where identity matters. Build must run before anything else in a test, since it creates
 * all three objects the tests use.
 */
#include "meta/StatesManager.h"
#include "core/GameManager.h"
#include "tests/core/GameTestFixture.h"

namespace lanefront::testing {
namespace {

class StatesManagerTest : public GameTestFixture {
protected:
    // Each number is the level count of one state, so {3, 4, 5} makes s1, s2 and s3 with those
    // sizes.
    void Build(const std::vector<int>& levelCounts) {
        campaign = std::make_unique<TestCampaign>(levelCounts);
        db = &MakeDatabase();
        states = &app->CreateGameObject("root").AddComponent<StatesManager>();
        states->allStates = campaign->StateList();
    }
    // Asks for the current state again before every win, so wins spill over: with {3, 3}, four
    // wins give three to s1 and one to s2.
    void Win(int times) {
        for (int i = 0; i < times; ++i) {
            db->CompleteLevel(states->GetFirstAvailableStateToPlay()->stateKey);
        }
    }
    std::unique_ptr<TestCampaign> campaign;
    PlayerDataBase* db = nullptr;
    StatesManager* states = nullptr;
};

TEST_F(StatesManagerTest, ANewPlayerStartsOnTheFirstStateAndOthersAreLocked) {
    Build({3, 4, 5});
    EXPECT_EQ(states->GetFirstAvailableStateToPlay(), campaign->states[0].get());
    EXPECT_EQ(states->GetFirstAvailableLevelToPlay(), &campaign->Level(0, 0));
    EXPECT_EQ(states->GetFirstAvailableLevelIndexToPlay(), 0);
    EXPECT_EQ(states->GetStateSituation("s1"), StateSituation::Ongoing);
    EXPECT_EQ(states->GetStatePercentageProgress("s1"), 0);
    EXPECT_EQ(states->GetStateSituation("s2"), StateSituation::Locked);
    EXPECT_EQ(states->GetStateSituation("s3"), StateSituation::Locked);
    // An unknown key is answered like a state not reached yet.
    EXPECT_EQ(states->GetStateSituation("nowhere"), StateSituation::Locked);
    EXPECT_FALSE(states->IsStateCompleted("s1"));
}

TEST_F(StatesManagerTest, PercentagesRoundUpInSinglePrecision) {
    struct Case {
        int levels, won, percentage, last;
    };
    // In single precision 3 / 5 lies slightly above 0.6, so a hundred times that lies just above
    // 60 and rounds up to 61, while 2 / 5 comes out at exactly 40. `last` is the percentage one
    // win earlier. Seven wins count as three, giving 100 and 67.
    const Case cases[] = {{3, 1, 34, 0}, {3, 2, 67, 34}, {5, 3, 61, 40}, {3, 3, 100, 67}, {3, 7, 100, 67}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.won) + " of " + std::to_string(c.levels));
        // The old App goes before Build replaces the campaign that its StatesManager was given.
        app.reset();
        databaseAsset.databaseData = {};
        app = std::make_unique<engine::App>();
        Build({c.levels, 3});
        // Written straight into the records because Win would pass the surplus of a full state on
        // to the next one.
        db->StateSaveDatas().push_back(StateSaveData("s1", c.won));
        EXPECT_EQ(states->GetStatePercentageProgress("s1"), c.percentage);
        EXPECT_EQ(states->GetStateLastProgress("s1"), c.last);
    }
}

TEST_F(StatesManagerTest, WinsMoveThroughTheStatesAndTheLastLevelIsReplayedAtTheEnd) {
    Build({3, 3});
    Win(1);
    EXPECT_EQ(states->GetFirstAvailableLevelIndexToPlay(), 1);
    EXPECT_EQ(states->GetStateSituation("s1"), StateSituation::Ongoing);
    // The third win completes s1, so the level index starts again at 0 in s2.
    Win(2);
    EXPECT_EQ(states->GetStateSituation("s1"), StateSituation::Completed);
    EXPECT_TRUE(states->IsStateCompleted("s1"));
    EXPECT_EQ(states->GetFirstAvailableStateToPlay(), campaign->states[1].get());
    EXPECT_EQ(states->GetStateSituation("s2"), StateSituation::Ongoing);
    EXPECT_EQ(states->GetFirstAvailableLevelIndexToPlay(), 0);

    // All states are complete now, so the index stays on the last level, 2, and does not run past
    // the end.
    Win(3);
    EXPECT_EQ(states->GetFirstAvailableStateToPlay(), campaign->states[1].get())
        << "the last state stays current";
    EXPECT_EQ(states->GetFirstAvailableLevelToPlay(), &campaign->Level(1, 2));
    EXPECT_EQ(states->GetFirstAvailableLevelIndexToPlay(), 2);
    Win(1);
    EXPECT_EQ(db->StateSaveDatas().back(), StateSaveData("s2", 4)) << "replays keep counting";
    EXPECT_EQ(states->GetStateSituation("s2"), StateSituation::Completed);
}

TEST_F(StatesManagerTest, PromisedUnitsAndPinLabels) {
    Build({3, 4, 3});
    // State and level are zero-based here, while labels count from one: (1, 2) becomes "2-3".
    campaign->RewardUnit(2, 0, UnitClass::Sniper);
    campaign->RewardUnit(2, 1, UnitClass::Drone);
    campaign->RewardUnit(1, 2, UnitClass::Rifleman);
    EXPECT_EQ(states->GetUnitToUnlockOnState("s3"), UnitClass::Sniper) << "the picture is the first promise";
    EXPECT_EQ(states->GetStateNameToUnlockUnit("s3"), "3-2") << "the label is the last promising level";
    EXPECT_EQ(states->GetUnitToUnlockOnState("s2"), UnitClass::Rifleman);
    EXPECT_EQ(states->GetStateNameToUnlockUnit("s2"), "2-3");
    EXPECT_EQ(states->GetUnitToUnlockOnState("s1"), UnitClass::NONE);
    // With no promised unit the label falls back to "1-1", as it does for an unknown key.
    EXPECT_EQ(states->GetStateNameToUnlockUnit("s1"), "1-1");
    EXPECT_EQ(states->GetStateNameToUnlockUnit("nowhere"), "1-1");
    db->UnlockUnit(UnitClass::Rifleman, 1);
    db->UnlockUnit(UnitClass::Sniper, 1);
    EXPECT_EQ(states->GetUnitToUnlockOnState("s2"), UnitClass::NONE) << "an owned kind is no promise";
    // The Sniper is owned now, so the search moves on to the next promise in the same state.
    EXPECT_EQ(states->GetUnitToUnlockOnState("s3"), UnitClass::Drone);
    // One past the end and below zero both give null.
    EXPECT_EQ(states->GetStateByIndex(3), nullptr);
    EXPECT_EQ(states->GetStateByIndex(-1), nullptr);
    EXPECT_EQ(states->GetStateIndex("s3"), 2);
}

TEST_F(StatesManagerTest, StartNextStageSavesTheSelectionWithThePreviousStateName) {
    Build({3, 3});
    states->StartNextStage();
    auto saved = ReadSave().SelectedLevel;
    // The first state has no predecessor, so a fixed name stands in for the previous one.
    EXPECT_EQ(db->SelectedLevelData().LastStateName(), "Arizona");
    EXPECT_EQ(saved.LastStateName(), "Arizona");
    EXPECT_EQ(db->SelectedLevelData().StateToPlay(), campaign->states[0].get());
    // Three wins finish s1 and the fourth takes the first level of s2, so level index 1 of the
    // second state is next and "State 1" becomes the previous name.
    Win(4);
    states->StartNextStage();
    EXPECT_EQ(db->SelectedLevelData().LastStateName(), "State 1");
    EXPECT_EQ(db->SelectedLevelData().LevelData(), &campaign->Level(1, 1));
    EXPECT_EQ(db->SelectedLevelData().CurrentLevelIndex(), 1);
    EXPECT_EQ(db->SelectedLevelData().CurrentStateName(), "State 2");
}

} // namespace
} // namespace lanefront::testing
