// Pause holds and the time scale: the scale in effect is 0 while any hold is held, whatever the
// last write of the scale was, and the last write again once every hold is released.

#include <gtest/gtest.h>

#include "engine/core/App.h"

using namespace engine;

namespace {

// Game time one frame adds under the scale in effect, in steps.
double StepsOfGameTime(App& app) {
    double before = app.GameTime();
    app.Step();
    return (app.GameTime() - before) / App::FIXED_STEP;
}

TEST(PauseHoldTest, AHoldFreezesTimeAndSurvivesTheWritesOfOtherUsers) {
    App app;
    app.HoldPause("pause");
    EXPECT_EQ(app.TimeScale(), 0);
    EXPECT_NEAR(StepsOfGameTime(app), 0, 1e-9);
    double real = app.RealTime();
    app.Step();
    EXPECT_GT(app.RealTime(), real) << "real time goes on: the pause panel and its tweens run on it";

    // A choice screen opens and closes under the pause: the battle stays paused.
    app.SetTimeScale(0);
    app.SetTimeScale(1);
    EXPECT_EQ(app.TimeScale(), 0);
    EXPECT_EQ(app.RequestedTimeScale(), 1);
    app.ReleasePause("pause");
    EXPECT_NEAR(StepsOfGameTime(app), 1, 1e-9);

    // A pause that ends while a choice screen is open leaves the battle frozen behind it.
    app.SetTimeScale(0);
    app.HoldPause("pause");
    app.ReleasePause("pause");
    EXPECT_EQ(app.TimeScale(), 0);
    app.SetTimeScale(1);
    EXPECT_EQ(app.TimeScale(), 1);
}

TEST(PauseHoldTest, HoldsCountByOwner) {
    App app;
    app.HoldPause("pause");
    app.HoldPause("pause"); // Escape pressed while the window also lost focus: still one hold
    app.HoldPause("tool");
    app.ReleasePause("pause");
    EXPECT_TRUE(app.AnyPauseHeld()) << "another owner still holds";
    EXPECT_FALSE(app.IsPauseHeld("pause"));
    app.ReleasePause("nobody");
    app.ReleasePause("tool");
    EXPECT_FALSE(app.AnyPauseHeld());
    EXPECT_EQ(app.TimeScale(), 1);
}

} // namespace
