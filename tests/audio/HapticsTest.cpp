// Button vibrations: one pulse per cooldown of game time, dropped requests in between, no
// cooldown running while the game is paused, a second player re-enabling the first, and the
// player's setting switching them off.

#include <gtest/gtest.h>

#include <memory>

#include "audio/GameSettings.h"
#include "audio/HapticFeedbackPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Haptics.h"
#include "tests/engine/core/Stepping.h"
#include "tests/engine/storage/TemporaryDataFolder.h"

namespace lanefront::testing {
namespace {

class HapticsTest : public engine::testing::TemporaryDataFolderTest {
protected:
    std::unique_ptr<engine::App> app;
    int pulses = 0;

    void SetUp() override {
        TemporaryDataFolderTest::SetUp();
        app = std::make_unique<engine::App>();
        engine::Haptics::Get().OnPulse.Subscribe([this] { ++pulses; });
    }
    void TearDown() override {
        app.reset();
        TemporaryDataFolderTest::TearDown();
    }
    HapticFeedbackPlayer& Player() {
        return app->CreateGameObject("Haptics").AddComponent<HapticFeedbackPlayer>();
    }
    // Presses through the engine's request, as a button's punch does, `gap` frames apart.
    void Presses(int count, int gap) {
        for (int i = 0; i < count; ++i) {
            engine::Haptics::Get().Request();
            enginetest::StepFrames(*app, gap);
        }
    }
};

TEST_F(HapticsTest, PressesCloserThanTheCooldownGiveOnePulse) {
    Player();
    struct Case {
        int gapFrames, expected;
    } cases[] = {{6, 1}, {18, 2}, {30, 2}}; // 0.1 s, 0.3 s and 0.5 s apart
    for (const Case& c : cases) {
        pulses = 0;
        Presses(2, c.gapFrames);
        enginetest::StepFrames(*app, 30);
        EXPECT_EQ(pulses, c.expected) << c.gapFrames << " frames apart";
    }
}

TEST_F(HapticsTest, NoCooldownRunsWhileTheGameIsPaused) {
    Player();
    app->SetTimeScale(0);
    Presses(1, 1);
    enginetest::StepFrames(*app, 120);
    Presses(1, 1);
    EXPECT_EQ(pulses, 1);
    app->SetTimeScale(1);
    enginetest::StepFrames(*app, 20);
    Presses(1, 1);
    EXPECT_EQ(pulses, 2);
}

TEST_F(HapticsTest, ASecondPlayerReenablesTheFirstAndRemovesItself) {
    HapticFeedbackPlayer& first = Player();
    app->SetTimeScale(0); // a pause that holds the first one in its cooldown
    Presses(1, 1);
    EXPECT_FALSE(first.canPlayFeedback);
    Player();
    EXPECT_TRUE(first.canPlayFeedback);
    app->Step();
    EXPECT_EQ(HapticFeedbackPlayer::instance(), &first);
    EXPECT_EQ(app->FindObjectsOfType<HapticFeedbackPlayer>().size(), 1u);
}

TEST_F(HapticsTest, SwitchedOffInTheSettingsNothingPlaysAndWithoutAPlayerRequestsAreIgnored) {
    Presses(1, 1);
    EXPECT_EQ(pulses, 0);
    Player();
    GameSettings::SetHapticsEnabled(false);
    Presses(2, 30);
    EXPECT_EQ(pulses, 0);
    GameSettings::SetHapticsEnabled(true);
    Presses(1, 1);
    EXPECT_EQ(pulses, 1);
}

} // namespace
} // namespace lanefront::testing
