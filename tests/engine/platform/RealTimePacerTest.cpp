// The real-time pace of a window: the fixed steps owed per drawn frame under a fake clock, and
// App::Run fed by it: a slow frame runs two steps, a long stall is capped, an early frame waits,
// and the same inputs give the same run at 30 and at 60 drawn frames a second.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/platform/RealTimePacer.h"
#include "engine/random/Random.h"

using namespace engine;

namespace {

// A clock that only moves when the test (or the pacer's wait) moves it.
struct FakeClock {
    double now = 100;
    double slept = 0;
    RealTimePacer MakePacer() {
        return RealTimePacer([this] { return now; },
                             [this](double s) {
                                 slept += s;
                                 now += s;
                             });
    }
};

constexpr double STEP = App::FIXED_STEP;

TEST(RealTimePacerTest, StepsOwedFollowRealTimeAtAnyFrameRate) {
    struct Case {
        const char* what;
        double frameSeconds; // real time the frame before took
        int steps;           // steps owed for it
        bool waits;
    };
    const std::vector<Case> cases = {
        {"a frame on time", STEP, 1, false},
        {"a slow frame at 30 drawn frames a second", 2 * STEP, 2, false},
        {"a frame at 45 a second owes one and carries the rest", 1.0 / 45, 1, false},
        {"an early frame waits for its step", STEP / 4, 1, true},
        {"a long stall is capped", 5.0, RealTimePacer::MAX_STEPS_PER_FRAME, false},
    };
    for (const Case& c : cases) {
        FakeClock clock;
        RealTimePacer pacer = clock.MakePacer();
        clock.now += c.frameSeconds;
        EXPECT_EQ(pacer.NextFrame(), c.steps) << c.what;
        EXPECT_EQ(clock.slept > 0, c.waits) << c.what;
        EXPECT_LT(pacer.Owed(), STEP) << c.what << ": what is left is less than a step";
    }
}

TEST(RealTimePacerTest, OverTimeTheStepsMatchRealTimeAndAStallIsNotPaidBack) {
    FakeClock clock;
    RealTimePacer pacer = clock.MakePacer();
    // Ten seconds at an uneven 37 to 46 frames a second: 600 steps, give or take the one owed.
    int steps = 0;
    for (int frame = 0; clock.now < 110; ++frame) {
        clock.now += frame % 2 ? 1.0 / 37 : 1.0 / 46;
        steps += pacer.NextFrame();
    }
    EXPECT_NEAR(steps, static_cast<int>((clock.now - 100) / STEP), 1);

    // A two-second stall owes the cap, then the pace goes on from there instead of racing.
    clock.now += 2.0;
    EXPECT_EQ(pacer.NextFrame(), RealTimePacer::MAX_STEPS_PER_FRAME);
    clock.now += STEP;
    EXPECT_EQ(pacer.NextFrame(), 1);
}

// A load (the assets, the first scene) owes nothing, but the first frame after it is drawn at
// once rather than a step later; from there the pace is the usual one.
TEST(RealTimePacerTest, TheFirstFrameAfterALoadIsDrawnWithoutWaiting) {
    FakeClock clock;
    RealTimePacer pacer = clock.MakePacer();
    clock.now += 0.3; // the load
    pacer.Restart();
    EXPECT_EQ(pacer.NextFrame(), 1);
    EXPECT_EQ(clock.slept, 0) << "the first frame does not wait for its step";
    EXPECT_EQ(pacer.NextFrame(), 1) << "a frame drawn at once after it waits for its own step";
    EXPECT_NEAR(clock.slept, STEP, 1e-9);
    clock.now += 2 * STEP;
    EXPECT_EQ(pacer.NextFrame(), 2) << "the load is not paid back, later frames are";
}

// Each Update draws from the game's generator and notes the game time; a draw hook counts drawn
// frames. Two runs that see the same steps write the same trace.
std::vector<std::string>* g_trace = nullptr;
class Tracer : public Component {
    LF_COMPONENT(Tracer)
public:
    void Update() override {
        g_trace->push_back(std::to_string(Time::GameTime()) + ":" + std::to_string(Random::Range(0, 1000)));
    }
};

struct PacedRun {
    std::vector<std::string> trace;
    int drawn = 0;
    double realSeconds = 0;
};

PacedRun RunAt(double framesPerSecond, int speed = 1) {
    PacedRun out;
    g_trace = &out.trace;
    Random::InitState(7);
    App app;
    app.SetHeadless(false); // draw hooks run, as in a window
    app.SetGameSpeed(speed);
    app.CreateGameObject("Tracer").AddComponent<Tracer>();
    app.AddPhaseHook(FramePhase::Draw, [&out] { ++out.drawn; });
    FakeClock clock;
    RealTimePacer pacer = clock.MakePacer();
    RunLimits limits;
    limits.maxFrames = 240; // four seconds of play
    app.Run(limits, 1, [&] {
        clock.now += 1.0 / framesPerSecond; // the frame took this long to draw
        return pacer.NextFrame();
    });
    out.realSeconds = clock.now - 100;
    g_trace = nullptr;
    return out;
}

TEST(RealTimePacerTest, RunKeepsRealTimePaceAndTheSameBattleAt30And60FramesASecond) {
    PacedRun at60 = RunAt(60);
    PacedRun at30 = RunAt(30);
    ASSERT_EQ(at60.trace.size(), 240u);
    EXPECT_EQ(at30.trace, at60.trace) << "the same steps in the same order, whatever the frame rate";
    EXPECT_NEAR(at60.realSeconds, 4.0, 0.05);
    EXPECT_NEAR(at30.realSeconds, 4.0, 0.05) << "four seconds of play take four seconds at 30 as well";
    EXPECT_NEAR(at60.drawn, 240, 1);
    EXPECT_NEAR(at30.drawn, 120, 1);

    // The 2x toggle: the same steps again, in half the real time.
    PacedRun doubled = RunAt(60, 2);
    EXPECT_EQ(doubled.trace, at60.trace);
    EXPECT_NEAR(doubled.realSeconds, 2.0, 0.05);
}

} // namespace
