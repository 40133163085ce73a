// Save, quit, load and continue: a campaign of battles played in one run and the same campaign
// played with a quit and a restart after every battle's end, each battle under the same seed,
// must leave the same save. Anything a battle depends on that lives only in memory shows here.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/storage/FileStorage.h"
#include "persistence/AESDataStorer.h"
#include "tests/app/RunCommand.h"

namespace lanefront::testing {
namespace {

std::string SaveText(const std::string& folder) {
    auto bytes = engine::FileStorage::ReadAllText(folder + "/MainDatabase.dat");
    EXPECT_TRUE(bytes) << folder;
    return bytes ? QuillPackage::DatabaseAndData::AESDataStorer::DecryptText(bytes.Value()) : "";
}

// Disabled: the second and third battles of a run still play differently from the same battles
// after a restart under the same seed (seeds 11..14: the first and the fourth now agree), so
// something a battle depends on outlives the scene within one game. Enable it with the mend.
TEST(SaveContinueTest, DISABLED_OneRunAndARestartAfterEveryBattleLeaveTheSameSave) {
    const std::string seeds[] = {"11", "12", "13", "14"};
    char pattern[] = "/tmp/lanefront-continue-XXXXXX";
    const std::string root = mkdtemp(pattern), once = root + "/once", restarted = root + "/restarted";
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
