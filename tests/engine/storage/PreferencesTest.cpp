/*
 * Checks the key and value store kept in a JSON file: values outlive the store object, damaged
 * files are moved aside, and failed saves are reported. A restart is imitated by making a second
 * Preferences on the same folder, which sees only what the first one wrote to disk. Warnings
 * logged during a test are collected by the fixture, so the tests can count them and read their
 * text. The last test covers the shared store behind Preferences::Current, which must be closed
 * before it follows a changed data folder.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "tests/engine/storage/TemporaryDataFolder.h"

using namespace engine;

namespace {

class PreferencesTest : public engine::testing::TemporaryDataFolderTest {
protected:
    // As a member it is built before SetUp and destroyed after TearDown, so warnings logged during
    // those are caught too.
    engine::testing::LoggedWarnings logged;
    // Must stay below `logged`, whose list it refers to.
    std::vector<std::string>& warnings = logged.messages;
};

TEST_F(PreferencesTest, ValuesSurviveARestart) {
    {
        // The block ends this store's life before the next one opens the file. No save call is
        // made, so each Set or Delete has to write by itself.
        Preferences prefs(folder);
        EXPECT_FALSE(prefs.HasKey("hasPlayedGameplayFtueTutorial"));
        ASSERT_TRUE(prefs.SetInt("hasPlayedGameplayFtueTutorial", 1));
        // The smallest 32-bit int, written as a difference because 2147483648 does not fit an int
        // before the minus sign is applied.
        ASSERT_TRUE(prefs.SetInt("negative", -2147483647 - 1));
        ASSERT_TRUE(prefs.SetString("DebugFields", "{\"speed\": 2.5, \"name\": \"\\u00e9t\\u00e9\"}"));
        ASSERT_TRUE(prefs.SetString("empty", ""));
        ASSERT_TRUE(prefs.SetString("gone", "soon"));
        ASSERT_TRUE(prefs.DeleteKey("gone"));
        // Setting a key with another type replaces the old entry, so only the number 5 is left.
        ASSERT_TRUE(prefs.SetString("retyped", "text"));
        ASSERT_TRUE(prefs.SetInt("retyped", 5));
    }
    Preferences again(folder);
    EXPECT_EQ(again.GetInt("hasPlayedGameplayFtueTutorial"), 1);
    EXPECT_EQ(again.GetInt("negative"), -2147483647 - 1);
    EXPECT_EQ(again.GetString("DebugFields"), "{\"speed\": 2.5, \"name\": \"\\u00e9t\\u00e9\"}");
    EXPECT_TRUE(again.HasKey("empty"));
    // A stored empty string is a value, so the default is not used.
    EXPECT_EQ(again.GetString("empty", "default"), "");
    EXPECT_FALSE(again.HasKey("gone"));
    EXPECT_EQ(again.GetInt("retyped"), 5);
    EXPECT_TRUE(warnings.empty());

    ASSERT_TRUE(again.DeleteAll());
    EXPECT_FALSE(Preferences(folder).HasKey("hasPlayedGameplayFtueTutorial"));
}

TEST_F(PreferencesTest, MissingOrOtherTypedValuesGiveTheDefault) {
    Preferences prefs(folder);
    ASSERT_TRUE(prefs.SetInt("number", 4));
    ASSERT_TRUE(prefs.SetString("text", "4"));
    EXPECT_EQ(prefs.GetInt("missing", 9), 9);
    // No conversion takes place: the text "4" is not read as the number 4, and the number is not
    // turned into text below.
    EXPECT_EQ(prefs.GetInt("text", 9), 9);
    EXPECT_EQ(prefs.GetString("number", "d"), "d");
    EXPECT_EQ(prefs.GetString("missing"), "");
    EXPECT_EQ(prefs.GetInt("missing"), 0);
}

TEST_F(PreferencesTest, DamagedFileIsMovedAsideWithAWarningAndTheStoreStartsEmpty) {
    struct Case {
        std::string content, why;
    };
    // One unsupported value is enough to reject a whole file, even when it is valid JSON.
    // 4294967296 is 2 to the power of 32, so it fits neither a signed nor an unsigned 32-bit
    // number.
    Case cases[] = {
        {"{\"a\": 1,", "truncated"},       {"", "empty"},
        {"[1, 2]", "not an object"},       {"{\"a\": 1.5}", "a fraction"},
        {"{\"a\": {\"b\": 1}}", "nested"}, {"{\"a\": 4294967296}", "too big for 32 bits"},
        {"{\"a\": true}", "a boolean"},
    };
    std::filesystem::path file = folder / Preferences::FILE_NAME;
    std::filesystem::path aside = folder / "preferences.json.unreadable";
    for (const Case& c : cases) {
        // Without this the next damaged file would get a numbered name, as the following test
        // shows, and the checks would read the copy from the case before.
        std::filesystem::remove(aside);
        ASSERT_TRUE(FileStorage::Write(file, c.content));
        warnings.clear();
        Preferences prefs(folder);
        EXPECT_FALSE(prefs.HasKey("a")) << c.why;
        ASSERT_EQ(warnings.size(), 1u) << c.why;
        EXPECT_NE(warnings[0].find(file.string()), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(aside.string()), std::string::npos) << warnings[0];
        // The fallback text tells a missing copy from an empty one, which matters for the case
        // whose content is "".
        EXPECT_EQ(FileStorage::ReadAllText(aside).ValueOr("missing"), c.content) << c.why;

        ASSERT_TRUE(prefs.SetInt("fresh", 1));
        EXPECT_EQ(Preferences(folder).GetInt("fresh"), 1) << c.why;
        EXPECT_EQ(FileStorage::ReadAllText(aside).ValueOr("missing"), c.content) << "the damaged copy stays";
    }
}

TEST_F(PreferencesTest, ASecondDamagedFileDoesNotOverwriteTheFirstOneMovedAside) {
    std::filesystem::path file = folder / Preferences::FILE_NAME;
    ASSERT_TRUE(FileStorage::Write(file, "first damage"));
    // Opening the store is enough to move the damaged file, which frees the name for the second
    // one.
    Preferences first(folder);
    ASSERT_TRUE(FileStorage::Write(file, "second damage"));
    Preferences second(folder);
    EXPECT_EQ(FileStorage::ReadAllText(folder / "preferences.json.unreadable").ValueOr(""), "first damage");
    EXPECT_EQ(FileStorage::ReadAllText(folder / "preferences.json.unreadable.2").ValueOr(""),
              "second damage");
}

TEST_F(PreferencesTest, FailedSaveIsReportedAndKeepsTheFileAsItWas) {
    Preferences prefs(folder);
    ASSERT_TRUE(prefs.SetInt("kept", 1));
    FileStorage::SetFaultHook(
        [](FileStorage::WriteStep step) { return step == FileStorage::WriteStep::WriteData ? ENOSPC : 0; });
    Status status = prefs.SetInt("lost", 2);
    // The write has failed by now; the hook is removed so that later file work runs normally.
    FileStorage::SetFaultHook({});
    EXPECT_FALSE(status);
    EXPECT_EQ(warnings.size(), 1u) << "the failure is logged too";
    Preferences reopened(folder);
    EXPECT_EQ(reopened.GetInt("kept"), 1);
    EXPECT_FALSE(reopened.HasKey("lost"));
}

TEST_F(PreferencesTest, CurrentStoreFollowsTheDataFolder) {
    // SetUp closed the shared store, so this call opens a new one in the test's folder.
    ASSERT_TRUE(Preferences::Current().SetInt("flag", 1));
    EXPECT_TRUE(std::filesystem::exists(folder / "preferences.json"));

    std::filesystem::path other = folder / "other";
    DataFolder::Set(other);
    EXPECT_TRUE(Preferences::Current().HasKey("flag")) << "the open store stays until it is closed";
    Preferences::CloseCurrent();
    EXPECT_FALSE(Preferences::Current().HasKey("flag"));
    EXPECT_EQ(Preferences::Current().FilePath(), other / "preferences.json");

    // Without a usable data folder the store still answers, and says why it cannot save.
    ASSERT_TRUE(FileStorage::Write(folder / "blocker", "x"));
    DataFolder::Set(folder / "blocker" / "data");
    Preferences::CloseCurrent();
    Status status = Preferences::Current().SetInt("memory", 3);
    EXPECT_FALSE(status);
    EXPECT_NE(status.Error().find("blocker"), std::string::npos) << status.Error();
    // The failed save does not undo the change in memory: 3 can be read back for as long as this
    // store stays open.
    EXPECT_EQ(Preferences::Current().GetInt("memory"), 3);
}

} // namespace
