/*
 * Checks where the data folder is placed and when it is created: from the environment when nothing
 * is set, or from the path given to DataFolder::Set. Both the environment and the chosen folder
 * belong to the whole process, so ScopedEnv puts variables back and the fixture resets the folder
 * around each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/engine/storage/TemporaryDataFolder.h"

using namespace engine;

namespace {

// Sets or unsets an environment variable for one scope.
class ScopedEnv {
public:
    // The old value is copied into a string before Apply runs, because changing the environment
    // may invalidate the pointer getenv returned.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        Apply(value);
    }
    // A variable that did not exist before is removed again, not left behind as an empty one.
    ~ScopedEnv() { Apply(old_); }

private:
    // No value and an empty value are different cases: the first unsets the variable, the second
    // sets it to "".
    void Apply(const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name_, value->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

class DataFolderTest : public engine::testing::TemporaryDataFolderTest {};

TEST_F(DataFolderTest, DefaultFollowsXdgDataHomeThenHome) {
    struct Case {
        std::optional<std::string> xdg, home;
        std::string expected; // empty: an error
    };
    // An empty or relative XDG_DATA_HOME counts as unset, so the path falls back to HOME with
    // .local/share added. HOME is not needed when the first variable is usable.
    Case cases[] = {
        {"/xdg/data", "/home/ann", "/xdg/data/lanefront"},
        {std::nullopt, "/home/ann", "/home/ann/.local/share/lanefront"},
        {"", "/home/ann", "/home/ann/.local/share/lanefront"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/lanefront"},
        {"/xdg/data", std::nullopt, "/xdg/data/lanefront"},
        {std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that each case's variables are restored before the next case
        // reads the old ones.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        auto path = DataFolder::DefaultPath();
        if (c.expected.empty()) {
            ASSERT_FALSE(path);
            EXPECT_NE(path.Error().find("--data-dir"), std::string::npos) << path.Error();
        } else {
            ASSERT_TRUE(path) << path.Error();
            EXPECT_EQ(path.Value(), c.expected);
        }
    }
}

TEST_F(DataFolderTest, UnsetFolderUsesTheDefaultAndCreatesItWithItsParents) {
    ScopedEnv xdg("XDG_DATA_HOME", (folder / "deep" / "share").string());
    // Clears the folder that the fixture's SetUp chose, otherwise the environment would not be
    // consulted.
    DataFolder::Set({});
    auto path = DataFolder::Get();
    ASSERT_TRUE(path) << path.Error();
    EXPECT_EQ(path.Value(), folder / "deep" / "share" / "lanefront");
    EXPECT_TRUE(std::filesystem::is_directory(path.Value()));
}

TEST_F(DataFolderTest, OverrideIsCreatedOnFirstUseAndRelativePathsAreMadeAbsolute) {
    std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    DataFolder::Set("saves/a");
    // The relative path must be resolved here, against the current directory of this moment. That
    // directory is restored before Get runs, so resolving it later would give a different folder.
    std::filesystem::current_path(previous);
    EXPECT_FALSE(std::filesystem::exists(folder / "saves")) << "nothing is created before use";
    auto path = DataFolder::Get();
    ASSERT_TRUE(path) << path.Error();
    EXPECT_EQ(path.Value(), folder / "saves" / "a");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "saves" / "a"));
}

TEST_F(DataFolderTest, FolderThatCannotBeCreatedIsAClearError) {
    ASSERT_TRUE(FileStorage::Write(folder / "plain-file", "x"));
    struct Case {
        std::filesystem::path dir;
        std::string reason;
    };
    // In the first case a parent of the folder is a plain file; in the second the folder's own
    // path is one.
    Case cases[] = {
        {folder / "plain-file" / "sub", "Not a directory"},
        {folder / "plain-file", "not a folder"},
    };
    for (const Case& c : cases) {
        DataFolder::Set(c.dir);
        auto path = DataFolder::Get();
        ASSERT_FALSE(path);
        EXPECT_NE(path.Error().find(c.dir.string()), std::string::npos) << path.Error();
        EXPECT_NE(path.Error().find(c.reason), std::string::npos) << path.Error();
    }
}

} // namespace
