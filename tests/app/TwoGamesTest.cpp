// Two games in one process, one after the other, each from a first launch under the same seed,
// must play the same battle: nothing a battle depends on may outlive the App that played it
// (the benchmarks and the tests run many games in one process, and a campaign played in one run
// must match one played with a restart after every battle).

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/common/AutoplayBot.h"
#include "app/common/BattleReporter.h"
#include "battle/GameplaySceneManager.h"
#include "battle/LevelManager.h"
#include "battle/RunObserver.h"
#include "battle/TeamsManager.h"
#include "battle/units/UnitBase.h"
#include "core/GameAssets.h"
#include "core/GameSceneManager.h"
#include "engine/core/App.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PublisherSdk.h"
#include "engine/random/Random.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileStorage.h"
#include "engine/storage/Preferences.h"
#include "persistence/AESDataClassesHelper.h"
#include "persistence/AESDataStorer.h"

namespace lanefront::testing {
namespace {

// What a battle's report holds, frame by frame: every death, the field once a second and the end.
// `saveText` (a plain record) is the save the game starts from; empty for a first launch.
std::vector<std::string> PlayOneSeededBattle(const GameAssets& assets, std::uint64_t seed,
                                             const std::string& saveText = "") {
    char pattern[] = "/tmp/lanefront-twogames-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    engine::DataFolder::Set(folder);
    engine::Preferences::CloseCurrent();
    engine::PublisherSdk::Reset();
    if (!saveText.empty()) {
        EXPECT_TRUE(
            engine::FileStorage::Write(QuillPackage::DatabaseAndData::AESDataClassesHelper::DatabasePath(),
                                       QuillPackage::DatabaseAndData::AESDataStorer::EncryptText(saveText)));
    }
    // As the game's own start seeds it; the looks' stream is deliberately left where the last
    // game put it, since no rule may depend on it.
    engine::Random::InitState(seed);
    std::vector<std::string> events;
    {
        engine::App app;
        bool ended = false;
        engine::Subscription started =
            RunObserver::Of(app).OnBattleStarted.SubscribeScoped([&](GameplaySceneManager& battle) {
                std::uint64_t startFrame = app.FrameCount();
                if (TeamsManager* teams = battle.TeamsManager()) {
                    teams->OnUnitDieCallback.Subscribe([&, startFrame](UnitBase* unit) {
                        events.push_back(std::to_string(app.FrameCount() - startFrame) + " death " +
                                         std::to_string(static_cast<int>(unit->CurrentTeam())) + " " +
                                         std::to_string(static_cast<int>(unit->CurrentClass())));
                    });
                }
                if (LevelManager* level = battle.LevelManager()) {
                    engine::Ref<GameplaySceneManager> root = &battle;
                    level->OnShowResult.Subscribe([&, root, startFrame](bool win) {
                        events.push_back(std::to_string(app.FrameCount() - startFrame) + " end " +
                                         (win ? "win " : "loss ") +
                                         (root ? app::BattleReporter::Checksum(*root) : std::string()));
                        ended = true;
                    });
                }
            });
        app::AutoplayBot bot;
        engine::PlatformOptions options;
        engine::Platform::Install(app, options);
        assets.RegisterScenes(app.Scenes());
        app.Scenes().LoadSceneNow(GameSceneManager::INITIALIZE_SCENE_INDEX);
        bot.Watch(app);
        for (int frame = 0; frame < 60 * 60 * 10 && !ended; ++frame) {
            app.Step();
            // Once a second a checksum of the field, so a parting shows even when no death moves.
            GameplaySceneManager* battle = GameplaySceneManager::Instance();
            if (frame % 60 == 0 && battle && battle->IsSetUp()) {
                events.push_back(std::to_string(frame) + " field " + app::BattleReporter::Checksum(*battle));
            }
        }
        bot.Stop();
        started.Reset();
        EXPECT_TRUE(ended) << "the battle did not end within ten minutes of game time";
    }
    engine::Preferences::CloseCurrent();
    engine::PublisherSdk::Reset();
    engine::DataFolder::Set({});
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return events;
}

void ExpectTheSameBattle(const std::vector<std::string>& first, const std::vector<std::string>& second) {
    ASSERT_FALSE(first.empty());
    size_t same = 0;
    while (same < first.size() && same < second.size() && first[same] == second[same]) {
        ++same;
    }
    EXPECT_EQ(first, second) << "the games part at event " << same << ": "
                             << (same < first.size() ? first[same] : "(end)") << " against "
                             << (same < second.size() ? second[same] : "(end)");
}

TEST(TwoGamesTest, TheSameSeedPlaysTheSameBattleInTheNextGameOfTheProcess) {
    GameAssets assets;
    ASSERT_TRUE(assets.LoadShipped().empty());
    std::vector<std::string> first = PlayOneSeededBattle(assets, 11);
    std::vector<std::string> second = PlayOneSeededBattle(assets, 11);
    ExpectTheSameBattle(first, second);
}

// Where the looks' stream stands (how many coins, particles and walk cycles came before) must not
// change a battle. The second state's first level, with a Shield in the deck: its walking pose
// carries the muzzle it fires from, and a phase of that walk drawn from the looks' stream once
// moved a blow by a frame.
TEST(TwoGamesTest, WhereTheLooksStreamStandsDoesNotChangeTheBattle) {
    GameAssets assets;
    ASSERT_TRUE(assets.LoadShipped().empty());
    const std::string record =
        R"({"CurrentLevel":0,"UnlockedUnits":[{"UnitClass":0,"UnitLevel":3},{"UnitClass":1,"UnitLevel":2}],)"
        R"("CurrentPlayingLevelKey":"","StateSaveData":[{"StateKey":"nevada","FinishedLevelAmount":3}],)"
        R"("UnlockedUnitOnLastGame":7,"ItemsAmount":[{"Key":0,"Amount":100}],)"
        R"("LevelsPlayedOnAllEnvironments":0,"IsFirstTime":false})";
    engine::VisualRandom::InitState(1);
    std::vector<std::string> first = PlayOneSeededBattle(assets, 14, record);
    engine::VisualRandom::InitState(2);
    std::vector<std::string> second = PlayOneSeededBattle(assets, 14, record);
    ExpectTheSameBattle(first, second);
}

} // namespace
} // namespace lanefront::testing
