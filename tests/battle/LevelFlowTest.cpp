// The battle's opening (camera zoom, set-up), its analytics numbers, the scenery choice, the
// exits of the result screen, the clock override and the clock's text.

#include "battle/EnvironmentView.h"
#include "battle/GameplayEnvironmentsManager.h"
#include "battle/TimerDisplay.h"
#include "core/GameSceneManager.h"
#include "engine/platform/PublisherSdk.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/FileStorage.h"
#include "tests/battle/BattleTestFixture.h"

namespace lanefront::testing {
namespace {

// Adds the parts of a level that the base fixture leaves out, cameras and scenery, so a test can
// also run without them. Both are wired to the battle by hand and have to be in place before the
// first step.
class LevelFlowTest : public BattleTestFixture {
protected:
    // The size given is the one the zoom ends on, not the one it starts from: a camera of 16 opens
    // at 26 and comes back to 16.
    engine::Camera& AddCamera(float size) {
        auto& cam = app->CreateGameObject("Camera").AddComponent<engine::Camera>();
        cam.orthographic = true;
        cam.orthographicSize = size;
        battle->allCameras.push_back(&cam);
        return cam;
    }

    // Two sceneries, "first" and "last", and the manager that picks one.
    GameplayEnvironmentsManager& AddEnvironments(int levelsByEnvironment) {
        for (const char* name : {"first", "last"}) {
            auto t = std::make_unique<engine::ObjectTemplate>(name);
            auto& view = t->Root().AddComponent<EnvironmentView>();
            // The renderer sits on a child, so the view holds a reference inside its own template.
            // Cloning has to point that reference at the clone's child, which the scenery test
            // checks.
            engine::GameObject& keep = t->CreateChild(t->Root(), "EnemyBase");
            view.enemyBaseRenderer = &keep.AddComponent<engine::MeshRenderer>();
            // The fixture's list owns the templates; the manager gets plain pointers, so the list
            // must outlive its use of them.
            templates.push_back(std::move(t));
        }
        auto& environments = battle->GetGameObject().AddComponent<GameplayEnvironmentsManager>();
        environments.levelsByEnvironment = levelsByEnvironment;
        environments.container = &app->CreateGameObject("Scenery").GetTransform();
        // Counts from the end because the list may already hold templates made earlier in the
        // test.
        environments.environmentInfos = {{templates[templates.size() - 2].get(), engine::Color::White()},
                                         {templates.back().get(), engine::Color::White()}};
        battle->gameplayEnvironmentsManager = &environments;
        return environments;
    }

    // A database whose record holds `played` levels on the environment counter.
    PlayerDataBase& DatabaseWithEnvironmentCounter(int played) {
        PlayerDataBase& db = MakeDatabase();
        // Written after MakeDatabase() and straight into the record that the returned database
        // reads.
        databaseAsset.databaseData.LevelsPlayedOnAllEnvironments = played;
        return db;
    }
};

TEST_F(LevelFlowTest, TheCamerasZoomInForOneAndAHalfSecondsAndOnlyThenTheBattleIsSetUp) {
    const UnitInfo& soldier = Kind(UnitClass::Rifleman, UnitType::GROUND, 0.1f);
    // A wave at 0 s is due from the beginning, so an empty enemy team during the zoom proves that
    // the set-up holds it back. With a rest of 100 s the wave cannot come round again within the
    // test.
    waves.waveDataList = {{0, {&soldier}}};
    waves.timeToRestartWaves = 100;
    engine::Camera& main = AddCamera(16);
    engine::Camera& second = AddCamera(8);

    app->Step();
    EXPECT_NEAR(main.orthographicSize, 26, 0.01f) << "each camera starts 10 wider";
    EXPECT_NEAR(second.orthographicSize, 18, 0.01f);
    // Stops at about 1.483 s, the last frame before the zoom ends. The limit lies half a frame
    // away from any step, so rounding in the summed time cannot decide which frame is the last.
    while (levelManager->ElapsedTime < 1.5f - 1.5f / 60) {
        EXPECT_FALSE(battle->IsSetUp()) << "at " << levelManager->ElapsedTime;
        app->Step();
    }
    EXPECT_FALSE(teams->IsInitialized());
    EXPECT_FALSE(enemies->isInitialized) << "no wave can start during the zoom";
    EXPECT_EQ(battle->CombatManager(), nullptr);
    EXPECT_GT(main.orthographicSize, 16);
    EXPECT_LT(main.orthographicSize, 16.1f) << "in-out easing: the last frames barely move";

    // The limit of 2 s turns a set-up that never comes into a failed assertion and not an endless
    // loop.
    while (!battle->IsSetUp() && levelManager->ElapsedTime < 2) {
        app->Step();
    }
    ASSERT_TRUE(battle->IsSetUp());
    EXPECT_FLOAT_EQ(main.orthographicSize, 16);
    EXPECT_FLOAT_EQ(second.orthographicSize, 8);
    EXPECT_NE(battle->CombatManager(), nullptr);
    EXPECT_TRUE(teams->IsInitialized());
    EXPECT_TRUE(enemies->isInitialized);
    EXPECT_TRUE(teams->EnemyTeam().empty());
    StepFrames(2);
    EXPECT_EQ(teams->EnemyTeam().size(), 1u) << "the teams were ready when the first wave came";

    // Two more seconds: a second set-up would widen the cameras again or bring the first wave
    // back.
    StepFrames(120);
    EXPECT_FLOAT_EQ(main.orthographicSize, 16);
    EXPECT_EQ(teams->EnemyTeam().size(), 1u) << "the set-up ran once";
}

TEST_F(LevelFlowTest, WithoutACameraTheBattleIsNeverSetUp) {
    const UnitInfo& soldier = Kind(UnitClass::Rifleman, UnitType::GROUND, 0.1f);
    waves.waveDataList = {{0, {&soldier}}};
    // The zoom would be over after 1.5 s; 5 s leave no doubt that the set-up is not merely late.
    StepFrames(5 * 60);
    EXPECT_FALSE(battle->IsSetUp());
    EXPECT_TRUE(teams->EnemyTeam().empty());
    EXPECT_GT(levelManager->ElapsedTime, 4.9f) << "the clock runs all the same";
}

TEST_F(LevelFlowTest, AnalyticsNumberCountsFinishedLevelsOfAllStatesAndTheKeyNamesStateAndLevel) {
    TestCampaign campaign({3, 2});
    PlayerDataBase& db = MakeDatabase();
    databaseAsset.databaseData.IsFirstTime = false; // a first launch reloads the record from the file
    EXPECT_EQ(battle->GetLevelAnalyticsIndex(), 1) << "a fresh install";
    EXPECT_EQ(battle->GetLevelAnalyticsKey(), "") << "no level selected";

    // Replaying a level counts as well: two for s1 and one for s2 make 3 finished, and the number
    // is that of the next level, 4.
    db.CompleteLevel("s1");
    db.CompleteLevel("s1");
    db.CompleteLevel("s2");
    EXPECT_EQ(battle->GetLevelAnalyticsIndex(), 4);

    // The level is picked by index 2, but the key counts from 1 and so ends in 3.
    db.SelectLevel({&campaign.Level(0, 2), campaign.states[0].get(), "", 2});
    EXPECT_EQ(battle->GetLevelAnalyticsKey(), "s1_3");
    AddCamera(10);
    // One frame is enough for the event to be in the file, long before the zoom ends, so it marks
    // the start of the level and not the set-up.
    app->Step();
    std::string analytics =
        engine::FileStorage::ReadAllText(folder + "/" + engine::PublisherSdk::ANALYTICS_FILE_NAME)
            .ValueOr("");
    EXPECT_NE(analytics.find(R"("event":"level_started","level":4)"), std::string::npos) << analytics;
}

// One row per value of the counter. A win adds nothing to it here: 1 and 6 stay as they are, and
// 7, being past the cycle of 6, goes back to 0.
struct EnvironmentCase {
    int played;           // the saved environment counter
    const char* expected; // the scenery chosen
    int afterWin;         // the counter after a win
};

// Takes the cameras, scenery and database helpers from the flow fixture and its counter values
// from the parameter.
class EnvironmentChoiceTest : public LevelFlowTest, public ::testing::WithParamInterface<EnvironmentCase> {};

// Two environments of three levels each: the cycle is over above 6.
INSTANTIATE_TEST_SUITE_P(Counter, EnvironmentChoiceTest,
                         ::testing::Values(EnvironmentCase{0, "last", 0}, EnvironmentCase{1, "first", 1},
                                           EnvironmentCase{6, "first", 6}, EnvironmentCase{7, "first", 0}));

TEST_P(EnvironmentChoiceTest, TheSceneryIsClonedUnderTheContainerAndAWinResetsTheCounterPastTheCycle) {
    const EnvironmentCase& c = GetParam();
    // The counter has to be set before the first step, when the scenery is chosen and cloned.
    PlayerDataBase& db = DatabaseWithEnvironmentCounter(c.played);
    GameplayEnvironmentsManager& environments = AddEnvironments(3);
    // The choice can be asked for before anything has been cloned; the view exists after the first
    // step.
    ASSERT_NE(environments.GetCurrentEnvironment(), nullptr);
    EXPECT_EQ(environments.GetCurrentEnvironment()->environment->Root().GetName(), c.expected);
    app->Step();
    EnvironmentView* view = environments.CurrentEnvironmentView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetTransform().GetParent(), environments.container.Get());
    EXPECT_EQ(view->GetGameObject().GetName(), c.expected);
    ASSERT_NE(view->enemyBaseRenderer.Get(), nullptr);
    // Compares addresses: a reference left on the template would have the same name but be another
    // object.
    EXPECT_EQ(&view->enemyBaseRenderer->GetTransform(), view->GetTransform().Find("EnemyBase"))
        << "the clone's own base model, not the template's";

    levelManager->OnPlayerWinCallback();
    EXPECT_EQ(db.LevelsPlayedOnAllEnvironments(), c.afterWin);
    // An unchanged counter need not be written, so the file is read back in the one case where it
    // changes.
    if (c.afterWin != c.played) {
        EXPECT_EQ(ReadSave().LevelsPlayedOnAllEnvironments, c.afterWin) << "saved";
    }
}

TEST_F(LevelFlowTest, TheExitsSetWhereTheMenuOpensAndChangeTheScene) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas capture nothing.
        void (*leave)(LevelManager&);
        bool opensUnitsTab;
        int scene;
    };
    const Case cases[] = {
        {"BackToMainMenu", [](LevelManager& l) { l.BackToMainMenu(); }, false,
         GameSceneManager::MAIN_MENU_SCENE_INDEX},
        {"BackToUpgradeUnits", [](LevelManager& l) { l.BackToUpgradeUnits(); }, true,
         GameSceneManager::MAIN_MENU_SCENE_INDEX},
        {"Retry", [](LevelManager& l) { l.Retry(); }, true, GameSceneManager::GAMEPLAY_SCENE_INDEX},
    };
    GameManager* game = GameManager::Instance();
    ASSERT_NE(game, nullptr);
    game->gameSceneManager = &game->GetGameObject().AddComponent<GameSceneManager>();
    app->Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from true shows that BackToMainMenu clears the flag, and that Retry does not
        // touch it.
        game->IsToOpenFromUnitsMenu = true; // Retry leaves it as it was
        // The exit before left the time scale at 0; without this reset the last check of the loop
        // would pass even if an exit did nothing.
        engine::Time::SetTimeScale(1);
        c.leave(*levelManager);
        EXPECT_EQ(game->IsToOpenFromUnitsMenu, c.opensUnitsTab);
        EXPECT_EQ(game->GameSceneManager()->SceneToLoad(), c.scene);
        EXPECT_EQ(engine::Time::TimeScale(), 0) << "the change has begun";
    }
}

TEST_F(LevelFlowTest, OverrideTimeShowsTheTimeAndSkipsTheWavesAlreadyDue) {
    const UnitInfo& soldier = Kind(UnitClass::Rifleman, UnitType::GROUND, 0.1f);
    waves.waveDataList = {{0, {&soldier}}, {10, {&soldier}}, {25, {&soldier}}};
    waves.timeToRestartWaves = 100;
    auto& timer = app->CreateGameObject("Timer").AddComponent<TimerDisplay>();
    levelManager->timerDisplay = &timer;
    StartBattle();
    // Comes before the wave of 0 s has spawned, so both past waves are jumped over. The display
    // changes in the same call, without a frame, and drops the half second.
    levelManager->OverrideTime(24.5f);
    EXPECT_FLOAT_EQ(levelManager->ElapsedTime, 24.5f);
    EXPECT_EQ(timer.Shown(), "00:24");
    StepFrames(10);
    EXPECT_TRUE(teams->EnemyTeam().empty()) << "the waves of 0 and 10 s count as spawned";
    // 40 frames after the override the clock stands at about 25.17 s, just past the third wave.
    StepFrames(30);
    EXPECT_EQ(teams->EnemyTeam().size(), 1u) << "the wave of 25 s comes on time";

    levelManager->SetTimerStop(true);
    float stopped = levelManager->ElapsedTime;
    StepFrames(30);
    // Exact, because a stopped clock adds nothing. After the restart 30 frames are summed up, so
    // that check allows for rounding.
    EXPECT_FLOAT_EQ(levelManager->ElapsedTime, stopped);
    levelManager->SetTimerStop(false);
    StepFrames(30);
    EXPECT_NEAR(levelManager->ElapsedTime, stopped + 0.5f, 1e-3f);
}

TEST(TimerDisplayFormat, MinutesAndSecondsBelowAnHourAndHoursFromThenOn) {
    struct Case {
        float seconds;
        const char* shown;
    };
    const Case cases[] = {
        {0, "00:00"},        {59.99f, "00:59"},   {61, "01:01"},
        {3599.9f, "59:59"},  {3600, "01:00:00"},  {3661.5f, "01:01:01"},
        {86399, "23:59:59"}, {90061, "01:01:01"}, // hours wrap at a day
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimerDisplay::FormatTime(c.seconds, TimerDisplay::CanDisplayHours(c.seconds)), c.shown)
            << c.seconds;
    }
    // 3725 s is 62 * 60 + 5, or 1 h 2 min 5 s. UpdateTime() below decides by itself that hours are
    // needed, and works on a display that belongs to no game object.
    EXPECT_EQ(TimerDisplay::FormatTime(3725, false), "62:05") << "without hours the minutes keep counting";
    TimerDisplay display;
    display.UpdateTime(3725);
    EXPECT_EQ(display.Shown(), "01:02:05");
}

} // namespace
} // namespace lanefront::testing
