/*
 * Exercises reading, writing, testing and deleting files, with relative names resolved against the
 * fixture's temporary data folder. Write goes through a temporary file, a sync, a rename and a
 * folder sync, and a fault hook can make a chosen step fail with an errno value. The tests then
 * check which content is left on disk, that no temporary file remains and that the error names the
 * full path and the system's reason.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "tests/engine/storage/TemporaryDataFolder.h"

using namespace engine;

namespace {

class FileStorageTest : public engine::testing::TemporaryDataFolderTest {};

TEST_F(FileStorageTest, RelativePathsLiveInTheDataFolderAndAbsoluteOnesWhereTheySay) {
    // Zero bytes at the start and in the middle would cut the data short if it were handled as a C
    // string.
    std::vector<std::uint8_t> bytes = {0x00, 0xFF, 0x10, 0x00, 0x7F};
    ASSERT_TRUE(FileStorage::Write("MainDatabase.dat", bytes));
    EXPECT_TRUE(std::filesystem::exists(folder / "MainDatabase.dat"));
    auto read = FileStorage::ReadAll("MainDatabase.dat");
    ASSERT_TRUE(read) << read.Error();
    EXPECT_EQ(read.Value(), bytes);

    std::filesystem::path absolute = folder / "elsewhere.txt";
    ASSERT_TRUE(FileStorage::Write(absolute, std::string_view("first")));
    ASSERT_TRUE(FileStorage::Write(absolute, std::string_view("second, longer")));
    auto text = FileStorage::ReadAllText(absolute);
    ASSERT_TRUE(text) << text.Error();
    EXPECT_EQ(text.Value(), "second, longer");

    // Writing nothing must still create the file, which the listing below confirms.
    ASSERT_TRUE(FileStorage::Write("empty", std::string_view()));
    EXPECT_EQ(FileStorage::ReadAllText("empty").Value(), "");
    // The whole folder listing is compared, so a stray temporary file under whatever name makes
    // this fail.
    EXPECT_EQ(FileNames(), (std::set<std::string>{"MainDatabase.dat", "elsewhere.txt", "empty"}))
        << "no temporary files are left behind";
}

TEST_F(FileStorageTest, ExistsAndDelete) {
    EXPECT_FALSE(FileStorage::Exists("a"));
    ASSERT_TRUE(FileStorage::Write("a", "1"));
    EXPECT_TRUE(FileStorage::Exists("a"));
    EXPECT_TRUE(FileStorage::Delete("a"));
    EXPECT_FALSE(FileStorage::Exists("a"));
    EXPECT_TRUE(FileStorage::Delete("a")) << "deleting a missing file is not an error";

    std::filesystem::create_directory(folder / "dir");
    EXPECT_FALSE(FileStorage::Exists("dir")) << "a folder is not a file";
    Status removeFolder = FileStorage::Delete("dir");
    EXPECT_FALSE(removeFolder);
    // The caller passed only "dir", yet the error shows the resolved path.
    EXPECT_NE(removeFolder.Error().find((folder / "dir").string()), std::string::npos);
}

TEST_F(FileStorageTest, ReadAndWriteErrorsNameThePathAndTheReason) {
    auto missing = FileStorage::ReadAll("nope.dat");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.Error().find((folder / "nope.dat").string()), std::string::npos) << missing.Error();
    EXPECT_NE(missing.Error().find(std::strerror(ENOENT)), std::string::npos) << missing.Error();

    // Write does not create missing parent folders; it fails with ENOENT.
    Status noFolder = FileStorage::Write("no/such/folder.dat", "x");
    ASSERT_FALSE(noFolder);
    EXPECT_NE(noFolder.Error().find((folder / "no/such/folder.dat").string()), std::string::npos);
    EXPECT_NE(noFolder.Error().find(std::strerror(ENOENT)), std::string::npos) << noFolder.Error();

    std::filesystem::create_directory(folder / "dir");
    auto readFolder = FileStorage::ReadAll("dir");
    ASSERT_FALSE(readFolder);
    EXPECT_NE(readFolder.Error().find(std::strerror(EISDIR)), std::string::npos) << readFolder.Error();

    // A data folder that cannot be created fails every relative access, with its own reason.
    ASSERT_TRUE(FileStorage::Write("blocker", "x"));
    // The parent is a plain file, so the folder cannot be made.
    DataFolder::Set(folder / "blocker" / "data");
    Status blocked = FileStorage::Write("save.dat", "x");
    ASSERT_FALSE(blocked);
    EXPECT_NE(blocked.Error().find("data folder"), std::string::npos) << blocked.Error();
    // Exists returns a plain yes or no, so an unusable data folder shows up as "no" and not as an
    // error.
    EXPECT_FALSE(FileStorage::Exists("save.dat"));
}

TEST_F(FileStorageTest, WriteThatFailsPartWayKeepsTheOldFileAndLeavesNoTemporaryFile) {
    using Step = FileStorage::WriteStep;
    // SyncFolder is left out because it comes after the rename, when the old content has already
    // been replaced; the next test covers it.
    Step failingSteps[] = {Step::CreateTemporary, Step::WriteData, Step::SyncFile, Step::Rename};
    std::string old = "the old save";
    // Far longer than the 12 characters of the old save, so a partial overwrite could not pass for
    // the old content.
    std::string replacement(100000, 'n');
    for (Step failing : failingSteps) {
        ASSERT_TRUE(FileStorage::Write("save.dat", old));
        std::vector<Step> seen;
        // The hook runs before a step takes effect: a nonzero result makes that step fail with
        // this errno, and 0 lets it go on.
        FileStorage::SetFaultHook([&](Step step) {
            seen.push_back(step);
            return step == failing ? ENOSPC : 0;
        });
        Status status = FileStorage::Write("save.dat", replacement);
        // Cleared before the first ASSERT, which may leave the test early, because the hook refers
        // to locals of this iteration.
        FileStorage::SetFaultHook({});
        int index = static_cast<int>(failing);
        ASSERT_FALSE(status) << "step " << index;
        EXPECT_EQ(seen.back(), failing) << "no step runs after the failure";
        EXPECT_NE(status.Error().find((folder / "save.dat").string()), std::string::npos) << status.Error();
        EXPECT_NE(status.Error().find(std::strerror(ENOSPC)), std::string::npos) << status.Error();
        EXPECT_EQ(FileStorage::ReadAllText("save.dat").Value(), old) << "step " << index;
        EXPECT_EQ(FileNames(), std::set<std::string>{"save.dat"}) << "step " << index;
    }
}

TEST_F(FileStorageTest, FolderSyncFailureIsReportedButTheNewFileIsInPlace) {
    ASSERT_TRUE(FileStorage::Write("save.dat", "old"));
    // This hook captures nothing, so it can stay set until the fixture's TearDown clears it.
    FileStorage::SetFaultHook(
        [](FileStorage::WriteStep step) { return step == FileStorage::WriteStep::SyncFolder ? EIO : 0; });
    Status status = FileStorage::Write("save.dat", "new");
    // A failed status therefore does not prove that the old file is still there. Here the rename
    // has been done and readers see "new"; what failed is the sync of the folder entry to disk.
    ASSERT_FALSE(status);
    EXPECT_NE(status.Error().find(std::strerror(EIO)), std::string::npos) << status.Error();
    EXPECT_EQ(FileStorage::ReadAllText("save.dat").Value(), "new");
    EXPECT_EQ(FileNames(), std::set<std::string>{"save.dat"});
}

} // namespace
