// Save, quit, load and continue: a campaign of battles played in one run and the same campaign
// played with a quit and a restart after every battle's end, each battle under the same seed,
// must leave the same save. Anything a battle depends on that lives only in memory shows here.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/storage/FileStorage.h"
#include "engine/storage/Preferences.h"
#include "persistence/AESDataStorer.h"
#include "persistence/PlayerKeysData.h"
#include "tests/app/RunCommand.h"

namespace lanefront::testing {
namespace {

std::string SaveText(const std::string& folder) {
    auto bytes = engine::FileStorage::ReadAllText(folder + "/MainDatabase.dat");
    EXPECT_TRUE(bytes) << folder;
    return bytes ? QuillPackage::DatabaseAndData::AESDataStorer::DecryptText(bytes.Value()) : "";
}

// Both games start past the first battle's tutorial: until a first battle is played to its end,
// every start goes straight into the next battle, while a game that never quits visits the menu
// (and its shop) between battles, so the two would take different roads on purpose.
void StartPastTheFirstTutorial(const std::string& folder) {
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(engine::Preferences(folder).SetInt(
        lanefront::PlayerKeysData::PlayedTutorial::hasPlayedGameplayFtueTutorial, 1));
}

// Four battles across a change of state (the fourth opens the next one), with the menu's shop
// spending the coins of each win.
TEST(SaveContinueTest, OneRunAndARestartAfterEveryBattleLeaveTheSameSave) {
    const std::string seeds[] = {"11", "12", "13", "14"};
    char pattern[] = "/tmp/lanefront-continue-XXXXXX";
    const std::string root = mkdtemp(pattern), once = root + "/once", restarted = root + "/restarted";
    StartPastTheFirstTutorial(once);
    StartPastTheFirstTutorial(restarted);
    const std::string game = std::string(LF_GAME_BINARY) + " --headless --autoplay --seed 1 --data-dir ";
    ASSERT_EQ(RunCommand(game + once + " --battles 4 --battle-seeds 11,12,13,14").exitCode, 0);
    for (const std::string& seed : seeds) {
        ASSERT_EQ(RunCommand(game + restarted + " --battles 1 --battle-seeds " + seed).exitCode, 0) << seed;
    }
    EXPECT_EQ(SaveText(once), SaveText(restarted));
    std::filesystem::remove_all(root);
}

} // namespace
} // namespace lanefront::testing
