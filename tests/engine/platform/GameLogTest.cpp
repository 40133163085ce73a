/*
 * Writes the game log in a temporary data folder over two openings to show that the second adds to
 * the first, then blocks the file and checks that the error gives both path and system reason.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/platform/GameLog.h"
#include "tests/engine/storage/TemporaryDataFolder.h"

using namespace engine;

namespace {

class GameLogTest : public engine::testing::TemporaryDataFolderTest {
protected:
    // The log is closed before the base class deals with the folder that holds its file.
    void TearDown() override {
        GameLog::Close();
        TemporaryDataFolderTest::TearDown();
    }
    engine::testing::LoggedWarnings logged;
};

TEST_F(GameLogTest, GameLogGoesToTheDataFolder) {
    ASSERT_TRUE(GameLog::Open());
    Log::Info("first run");
    GameLog::Close();
    ASSERT_TRUE(GameLog::Open());
    Log::Warning("second run");
    GameLog::Close();
    std::string text = FileStorage::ReadAllText(GameLog::FILE_NAME).ValueOr("");
    EXPECT_NE(text.find("[info] first run"), std::string::npos) << text;
    EXPECT_NE(text.find("[warning] second run"), std::string::npos) << "appended, not replaced: " << text;

    // A directory under the log's name makes opening fail with EISDIR, even for a user who may
    // write anywhere.
    std::filesystem::remove(folder / GameLog::FILE_NAME);
    std::filesystem::create_directory(folder / GameLog::FILE_NAME);
    Status failed = GameLog::Open();
    ASSERT_FALSE(failed);
    EXPECT_NE(failed.Error().find((folder / GameLog::FILE_NAME).string()), std::string::npos)
        << failed.Error();
    EXPECT_NE(failed.Error().find(std::strerror(EISDIR)), std::string::npos) << failed.Error();
}

} // namespace
