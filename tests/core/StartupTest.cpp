/*
 * Plays the start of the game frame by frame, from the first scene to the menu or the first
 * battle, and checks the saves, scene loads and frozen time on the way. A test that needs a save,
 * a preference or a delayed SDK sets it up first, because the start can run and choose its scene
 * in the first step. It then launches the shipped scenes or builds a small root by hand, and steps
 * the app until the state it waits for is reached.
 */
#include "core/ApplicationManager.h"
#include "core/GameInstantiator.h"
#include "core/GameManager.h"
#include "core/GameSceneManager.h"
#include "core/InitializeGame.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "meta/StatesManager.h"
#include "meta/StatesUiTab.h"
#include "tests/core/GameTestFixture.h"

namespace lanefront::testing {
namespace {

using QuillPackage::DatabaseAndData::AESDataClassesHelper;
using Scenes = GameSceneManager::ScenesEnum;

class StartupTest : public GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        // The callback writes into this fixture, which outlives the app because TearDown destroys
        // the app first. Both vectors grow together, so entry i of one belongs to entry i of the
        // other.
        app->Scenes().OnSceneLoaded.Subscribe([this](const engine::SceneInfo& s) {
            loads.push_back(s.buildIndex);
            loadRealTimes.push_back(app->RealTime());
        });
    }
    void Launch() {
        // Registration comes first because the load finds its scene by build index. The start
        // itself runs in the first Step after this.
        Shipped().RegisterScenes(app->Scenes());
        app->Scenes().LoadSceneNow(GameSceneManager::INITIALIZE_SCENE_INDEX);
    }
    // Steps until `done` or the frame limit; gives the number of frames run.
    int StepUntil(const std::function<bool()>& done, int limit = 600) {
        // The condition is tested before each step, so one that already holds gives 0. At the
        // limit the loop gives up without failing, and the checks after the call have to notice.
        int frames = 0;
        while (!done() && frames < limit) {
            app->Step();
            ++frames;
        }
        return frames;
    }
    GameSceneManager& SceneManager() { return *GameManager::Instance()->GameSceneManager(); }
    int ActiveBuildIndex() { return app->Scenes().GetActiveScene().buildIndex; }

    std::vector<int> loads;
    std::vector<double> loadRealTimes;
};

TEST_F(StartupTest, AFreshInstallGrantsTheRiflemanAndGoesStraightIntoTheFirstBattle) {
    Launch();
    app->Step();
    PlayerDataBase* db = PlayerDataBase::Instance();
    ASSERT_NE(db, nullptr);
    ASSERT_NE(db->GetUnlockedUnit(UnitClass::Rifleman), nullptr);
    EXPECT_EQ(db->GetUnlockedUnit(UnitClass::Rifleman)->UnitLevel, 1);
    EXPECT_EQ(db->UnlockedUnit(), UnitClass::Rifleman);
    EXPECT_FALSE(db->IsFirstTime());
    // Read back from the file, so a grant that reached only the live database is caught.
    auto onDisk = ReadSave();
    EXPECT_EQ(onDisk.UnlockedUnits, (std::vector<UnitSaveData>{{UnitClass::Rifleman, 1}}));
    EXPECT_EQ(onDisk.UnlockedUnitOnLastGame, UnitClass::Rifleman);
    EXPECT_FALSE(onDisk.IsFirstTime);
    EXPECT_EQ(onDisk.SelectedLevel.LastStateName(), "Arizona") << "the first level was selected and saved";

    EXPECT_EQ(app->TimeScale(), 0.0f);
    EXPECT_TRUE(SceneManager().IsInTransition());
    StepUntil([&] { return !SceneManager().IsInTransition(); });
    EXPECT_EQ(loads, (std::vector<int>{0, 2})) << "never through the menu";
    EXPECT_EQ(ActiveBuildIndex(), GameSceneManager::GAMEPLAY_SCENE_INDEX);
    EXPECT_TRUE(GameManager::Instance()) << "the root persists";
    EXPECT_TRUE(PlayerDataBase::Instance());
}

TEST_F(StartupTest, ASecondLaunchGrantsNothingAndReachesTheMenuAfterTheWaitAndTheTransition) {
    databaseAsset.databaseData.IsFirstTime = false;
    // A Sniper and no Rifleman: if the start granted its unit again, the comparison below would
    // show it.
    databaseAsset.databaseData.UnlockedUnits = {{UnitClass::Sniper, 4}};
    databaseAsset.databaseData.UnlockedUnitOnLastGame = UnitClass::NONE;
    AESDataClassesHelper::SaveDataToDataBase(&databaseAsset);
    // The scene's own database asset is the authored record: only the file carries the progress.
    MarkFirstBattlePlayed();

    Launch();
    app->Step(); // frame 1: the start runs, the change waits for 5 ends of frame
    EXPECT_EQ(PlayerDataBase::Instance()->UnlockedUnits(),
              (std::vector<UnitSaveData>{{UnitClass::Sniper, 4}}));
    EXPECT_EQ(PlayerDataBase::Instance()->UnlockedUnit(), UnitClass::NONE);
    auto* clouds = SceneManager().transitionAnimator.Get();
    ASSERT_NE(clouds, nullptr);
    // Frame 1 holds the first end of frame; the transition starts at the fifth, in frame 5.
    int frames = 1 + StepUntil([&] { return clouds->GetGameObject().ActiveSelf(); });
    // StepUntil counts only the frames after the first, so 4 more steps give 1 + 4 = 5.
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(app->TimeScale(), 0.0f);
    EXPECT_EQ(clouds->GetCurrentStateName(), GameSceneManager::LOADING_SCREEN_ANIMATION_KEY);
    // Measured in real time, since game time stands still at scale 0.
    double transitionStart = app->RealTime();

    std::vector<std::pair<double, float>> timeScales;
    // Each sample is taken before the end is tested, so the last one shows the moment just after
    // the transition and all earlier ones fall inside it.
    StepUntil([&] {
        timeScales.emplace_back(app->RealTime() - transitionStart, app->TimeScale());
        return !SceneManager().IsInTransition();
    });
    EXPECT_EQ(loads, (std::vector<int>{0, 1}));
    ASSERT_EQ(loadRealTimes.size(), 2u);
    // The load is due 0.35 s into the transition but can only happen on a frame, hence the window
    // of two fixed steps. The 1e-9 absorbs rounding in the summed times.
    EXPECT_GE(loadRealTimes[1] - transitionStart, 0.35 - 1e-9);
    EXPECT_LT(loadRealTimes[1] - transitionStart, 0.35 + 2 * engine::App::FIXED_STEP);
    ASSERT_GE(timeScales.size(), 2u);
    // Stops one short of the last sample, where time already runs again.
    for (size_t i = 0; i + 1 < timeScales.size(); ++i) {
        EXPECT_EQ(timeScales[i].second, 0.0f)
            << "at " << timeScales[i].first << " s the game is still frozen";
        EXPECT_LT(timeScales[i].first, 1.25);
    }
    EXPECT_GE(timeScales.back().first, 1.25 - 1e-9) << "the clouds go after 1.25 s of real time";
    EXPECT_EQ(timeScales.back().second, 1.0f);
    EXPECT_FALSE(clouds->GetGameObject().ActiveSelf());
    app->Step();
    EXPECT_EQ(app->TimeScale(), 1.0f);
    EXPECT_EQ(ActiveBuildIndex(), GameSceneManager::MAIN_MENU_SCENE_INDEX);

    // The map names the first level still to play; its start button selects it and opens the
    // battle at once.
    StatesUiTab* map = app->FindObjectOfType<StatesUiTab>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->stateTitleName->text, "1-Nevada");
    EXPECT_EQ(map->levelTitleName->text, "LEVEL 1");
    EXPECT_TRUE(map->startGameButton->GetGameObject().ActiveSelf());
    map->OnClickStartGameButton();
    // Checked without a step in between: this change freezes the game at once, unlike the start
    // with its five ends of frame.
    EXPECT_EQ(app->TimeScale(), 0.0f);
    StepUntil([&] { return !SceneManager().IsInTransition(); });
    EXPECT_EQ(loads, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(ReadSave().SelectedLevel.LastStateName(), "Arizona");
    EXPECT_NE(PlayerDataBase::Instance()->SelectedLevelData().LevelData(), nullptr);
}

TEST_F(StartupTest, APublisherSdkThatNeverFinishesDoesNotHoldUpTheStart) {
    // Has to come before Launch, so that the SDK is still unfinished when the start runs.
    engine::PublisherSdk::DelayInitialization();
    Launch();
    app->Step();
    EXPECT_TRUE(app->FindObjectOfType<InitializeGame>()->Initialized());
    EXPECT_TRUE(SceneManager().IsInTransition());
    EXPECT_EQ(engine::PublisherSdk::OnInitializationFinished.Count(), 1u) << "it still listens";
    // Switching the object off has to end its subscription, taking the count from 1 to 0.
    app->FindGameObject("PavoInitialization")->SetActive(false);
    EXPECT_EQ(engine::PublisherSdk::OnInitializationFinished.Count(), 0u);
}

TEST_F(StartupTest, StartWaitsForEveryInitializationObjectAndHappensOnce) {
    // Lets the test choose the frame in which each object reports, and with what result.
    class Slow : public InitializationObject {
        LF_COMPONENT(Slow)
    public:
        void Report(bool ok) { ok ? OnInitializeSuccess() : OnInitializeFail(); }
    };
    engine::GameObject& go = app->CreateGameObject("start");
    auto& initialize = go.AddComponent<InitializeGame>();
    auto& a = go.AddComponent<Slow>();
    auto& b = go.AddComponent<Slow>();
    initialize.initializationObjects = {&a, &b};
    engine::GameObject& root = app->CreateGameObject("root");
    // A bare root without any shipped scene is enough here: the start only has to ask for a scene,
    // which SceneToLoad then shows.
    root.AddComponent<GameManager>().gameSceneManager = &root.AddComponent<GameSceneManager>();
    MarkFirstBattlePlayed();
    app->Step();
    // The second object reports first, so a start that went by the latest report or the last entry
    // would go off too early.
    b.Report(true);
    app->Step();
    EXPECT_FALSE(initialize.Initialized()) << "the first object has not reported";
    a.Report(false);
    app->Step();
    EXPECT_TRUE(initialize.Initialized()) << "a failure counts as initialised";
    EXPECT_EQ(SceneManager().SceneToLoad(), GameSceneManager::MAIN_MENU_SCENE_INDEX);
    // The failure stays readable on the object although the start went ahead.
    EXPECT_FALSE(a.IsSuccess());
}

TEST_F(StartupTest, AnEmptyListStartsOnTheFirstFrame) {
    engine::GameObject& root = app->CreateGameObject("root");
    root.AddComponent<GameManager>().gameSceneManager = &root.AddComponent<GameSceneManager>();
    MarkFirstBattlePlayed();
    auto& initialize = app->CreateGameObject("start").AddComponent<InitializeGame>();
    app->Step();
    EXPECT_TRUE(initialize.Initialized());
}

TEST_F(StartupTest, SceneEnumConverterAndSceneNames) {
    EXPECT_EQ(GameSceneManager::SceneEnumConverter(Scenes::GAMEPLAY), 2);
    EXPECT_EQ(GameSceneManager::SceneEnumConverter(Scenes::MENU), 1);
    EXPECT_EQ(GameSceneManager::SceneEnumConverter(Scenes::INITIALIZE), 0);
    // A value outside the enum falls back to 0, the initialize scene.
    EXPECT_EQ(GameSceneManager::SceneEnumConverter(static_cast<Scenes>(42)), 0);
    using QuillPackage::Core::ApplicationManager;
    using QuillPackage::Core::ApplicationScene;
    EXPECT_EQ(ApplicationManager::GetSceneName(ApplicationScene::Menu), "01 - Menu");
    EXPECT_EQ(ApplicationManager::GetSceneName(ApplicationScene::Gameplay), "02 - Gameplay");
    // Unlike the converter above, an unknown scene gives an empty name here and not that of scene
    // 0.
    EXPECT_EQ(ApplicationManager::GetSceneName(static_cast<ApplicationScene>(5)), "");
    Shipped().RegisterScenes(app->Scenes());
    EXPECT_EQ(app->Scenes().NameOf(1), "01 - Menu") << "the scenes carry the package's names";
    EXPECT_EQ(app->Scenes().NameOf(2), "02 - Gameplay");
}

TEST_F(StartupTest, TheRootsAreSingleAndAlive) {
    Launch();
    GameManager* first = GameManager::Instance();
    // Loading the first scene again on top of itself brings a second set of roots while the first
    // is alive.
    app->Scenes().LoadSceneNow(GameSceneManager::INITIALIZE_SCENE_INDEX, engine::LoadSceneMode::Additive);
    EXPECT_EQ(PlayerDataBase::Instance(), app->FindObjectOfType<PlayerDataBase>());
    // The counts below are promised once a frame has run, not right after the load.
    app->Step();
    EXPECT_EQ(GameManager::Instance(), first);
    EXPECT_EQ(app->FindObjectsOfType<GameManager>().size(), 1u) << "the second root removed itself";
    EXPECT_EQ(app->FindObjectsOfType<GameInstantiator>().size(), 1u);
}

TEST_F(StartupTest, OverrideInstantiateClonesAndChecksTheComponent) {
    engine::ObjectTemplate tmpl("projectile");
    // The template carries an Animator and no InitializeGame, which is why the last request below
    // must throw.
    tmpl.Root().AddComponent<engine::Animator>();
    engine::GameObject& parent = app->CreateGameObject("parent");
    auto* clone = GameInstantiator::OverrideInstantiate<engine::Animator>(
        &tmpl.Root(), engine::Vector3{1, 2, 3}, engine::Quaternions::Identity, &parent.GetTransform());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetTransform().GetParent(), &parent.GetTransform());
    // A null source gives null, while a source without the wanted component throws, so a caller
    // has to handle the two cases differently.
    EXPECT_EQ(
        GameInstantiator::OverrideInstantiate<engine::Animator>(nullptr, {}, engine::Quaternions::Identity),
        nullptr);
    EXPECT_THROW(GameInstantiator::OverrideInstantiate<InitializeGame>(&tmpl.Root(), {},
                                                                       engine::Quaternions::Identity),
                 std::bad_cast);
}

} // namespace
} // namespace lanefront::testing
