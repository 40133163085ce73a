/*
 * Exercises the SDK's start-up state and its analytics file, which takes one line of JSON per
 * event. The SDK is reached through static calls, so its state outlives a test and is reset on
 * both sides of each one. Files go to a temporary data folder, and logged warnings are collected
 * for the tests to count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/PublisherSdk.h"
#include "tests/engine/storage/TemporaryDataFolder.h"

using namespace engine;

namespace {

class PublisherSdkTest : public engine::testing::TemporaryDataFolderTest {
protected:
    void SetUp() override {
        TemporaryDataFolderTest::SetUp();
        PublisherSdk::Reset();
    }
    void TearDown() override {
        PublisherSdk::Reset();
        TemporaryDataFolderTest::TearDown();
    }

    // The fallback text cannot be mistaken for a file that exists but is empty.
    std::string Analytics() const {
        return FileStorage::ReadAllText(folder / PublisherSdk::ANALYTICS_FILE_NAME).ValueOr("<no file>");
    }

    engine::testing::LoggedWarnings logged;
    // A shorter name for the list inside logged, which must be declared first for the reference to
    // bind to a living object.
    std::vector<std::string>& warnings = logged.messages;
};

TEST_F(PublisherSdkTest, SdkIsInitialisedAtStartUnlessDelayed) {
    EXPECT_TRUE(PublisherSdk::IsInitialized());

    PublisherSdk::DelayInitialization();
    EXPECT_FALSE(PublisherSdk::IsInitialized());
    // Records the state seen inside the event, so a single true proves two things: the event came
    // once despite two calls, and the flag was set before it.
    std::vector<bool> seenInitialised;
    PublisherSdk::OnInitializationFinished.Subscribe(
        [&] { seenInitialised.push_back(PublisherSdk::IsInitialized()); });
    PublisherSdk::FinishInitialization();
    PublisherSdk::FinishInitialization();
    EXPECT_EQ(seenInitialised, std::vector<bool>{true}) << "raised once, already initialised when it is";
}

TEST_F(PublisherSdkTest, AnalyticsEventsAreAppendedAsOneJsonLineEach) {
    EXPECT_FALSE(FileStorage::Exists(PublisherSdk::ANALYTICS_FILE_NAME)) << "created on the first event only";
    PublisherSdk::MainMenuLoaded();
    PublisherSdk::LevelStarted(3);
    PublisherSdk::LevelFailed("Player base destroyed");
    PublisherSdk::LevelStarted(3);
    PublisherSdk::LevelCompleted();
    // The quotes and the line break must be escaped, or this event would spill over two lines.
    PublisherSdk::LevelFailed("a \"quoted\"\nreason");
    EXPECT_EQ(Analytics(), "{\"event\":\"main_menu_loaded\"}\n"
                           "{\"event\":\"level_started\",\"level\":3}\n"
                           "{\"event\":\"level_failed\",\"reason\":\"Player base destroyed\"}\n"
                           "{\"event\":\"level_started\",\"level\":3}\n"
                           "{\"event\":\"level_completed\"}\n"
                           "{\"event\":\"level_failed\",\"reason\":\"a \\\"quoted\\\"\\nreason\"}\n");
    EXPECT_TRUE(warnings.empty());
}

TEST_F(PublisherSdkTest, AnalyticsThatCannotBeWrittenIsAWarningNotAFailure) {
    // A directory in the file's place makes the write fail; the call must still return normally.
    std::filesystem::create_directory(folder / PublisherSdk::ANALYTICS_FILE_NAME);
    PublisherSdk::LevelStarted(1);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find((folder / PublisherSdk::ANALYTICS_FILE_NAME).string()), std::string::npos)
        << warnings[0];
    EXPECT_NE(warnings[0].find("level_started"), std::string::npos) << warnings[0];
}

} // namespace
