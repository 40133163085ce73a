/*
 * Checks the tween engine from the ease curves up to single tweens, loops, punches and sequences.
 * A test makes tweens on the fixture's object or on local variables, steps the app a fixed number
 * of frames, and compares values and callback counts at moments worked out by hand. Those counts
 * rest on 60 frames a second, so 0.5 seconds are 30 frames. Lambdas passed to tweens refer to
 * locals of the test, so a tween must be finished or killed before those locals go away if more
 * frames follow.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/tween/Tween.h"
#include "tests/engine/core/Stepping.h"

using namespace engine;

namespace {

class TweenTest : public ::testing::Test {
protected:
    // The order of these members matters: the object is made by the app, and the transform belongs
    // to the object.
    App app;
    GameObject& object = app.CreateGameObject("object");
    Transform& transform = object.GetTransform();
    std::vector<std::string> log;

    void Steps(int n) { enginetest::StepFrames(app, n); }
    // Frames until `pred` holds; -1 if not within `maxFrames`.
    template <class P>
    int StepUntil(P pred, int maxFrames = 1000) {
        return enginetest::StepFramesUntil(app, pred, maxFrames);
    }
};

constexpr float TOL = 1e-4f;

TEST(EaseTest, CurvesHitTheirKnownPoints) {
    struct Case {
        Ease ease;
        float at25, at50, at75;
    };
    // InBack is t * t * (2.70158 * t - 1.70158). At 0.25 that gives about -0.064 and at 0.5 about
    // -0.088, so both lie below the start.
    const float back25 = 0.25f * 0.25f * (2.70158f * 0.25f - 1.70158f);
    const float back50 = 0.25f * (2.70158f * 0.5f - 1.70158f);
    // An Out curve is its In curve turned around: Out(t) = 1 - In(1 - t). OutQuad at 0.25 is 1 -
    // 0.75 * 0.75 = 0.4375, and OutBack at 0.25 uses InBack at 0.75.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.5f, 0.75f},
        {Ease::InQuad, 0.0625f, 0.25f, 0.5625f},
        {Ease::OutQuad, 0.4375f, 0.75f, 0.9375f},
        {Ease::InOutQuad, 0.125f, 0.5f, 0.875f},
        {Ease::InOutSine, 0.5f * (1 - std::cos(Mathf::PI * 0.25f)), 0.5f,
         0.5f * (1 - std::cos(Mathf::PI * 0.75f))},
        {Ease::InBack, back25, back50, 0.5625f * (2.70158f * 0.75f - 1.70158f)},
        {Ease::OutBack, 1 - (0.5625f * (2.70158f * 0.75f - 1.70158f)), 1 - back50, 1 - back25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(Evaluate(c.ease, 0), 0, TOL);
        EXPECT_NEAR(Evaluate(c.ease, 0.25f), c.at25, TOL);
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.at50, TOL);
        EXPECT_NEAR(Evaluate(c.ease, 0.75f), c.at75, TOL);
        EXPECT_NEAR(Evaluate(c.ease, 1), 1, TOL);
    }
    EXPECT_LT(Evaluate(Ease::InBack, 0.25f), 0) << "InBack dips below the start first";
    EXPECT_GT(Evaluate(Ease::OutBack, 0.75f), 1) << "OutBack overshoots the end";
}

TEST_F(TweenTest, MoveReachesTargetOnTimeWithDefaultOutQuadAndCallsOnCompleteOnce) {
    int completions = 0;
    int updates = 0;
    Tween t = Tween::Move(transform, {6, 0, 0}, 1.0f).OnComplete([&] { ++completions; }).OnUpdate([&] {
        ++updates;
    });
    EXPECT_TRUE(t.IsActive());
    Steps(30);
    // 1 - 0.5 * 0.5 = 0.75, so x is 4.5 of 6.
    EXPECT_NEAR(transform.GetPosition().x, 6 * 0.75f, 1e-3f) << "OutQuad at half time is 3/4 of the way";
    Steps(30);
    EXPECT_EQ(transform.GetPosition(), Vector3(6, 0, 0));
    EXPECT_EQ(completions, 1);
    // One update for each of the 60 frames, the last one included.
    EXPECT_EQ(updates, 60);
    EXPECT_FALSE(t.IsActive());
    // Extra frames after the end show that a finished tween does not complete again.
    Steps(10);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, StartValueIsTakenWhenTheTweenStartsNotWhenMade) {
    transform.SetPosition({0, 0, 0});
    Tween::MoveY(transform, 10, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Steps(15);
    EXPECT_EQ(transform.GetPosition().y, 0) << "waits out its delay";
    // Moved during the delay, at frame 15 of 30. The tween must start from this y of 4, not from
    // the 0 it had when it was made.
    transform.SetPosition({3, 4, 5});
    // Now at frame 60: 30 frames of delay and 30 of movement, half way from 4 to 10, which is 7.
    Steps(45);
    EXPECT_NEAR(transform.GetPosition().y, 4 + 6 * 0.5f, 1e-3f);
    EXPECT_EQ(transform.GetPosition().x, 3) << "one axis only";
    Steps(30);
    EXPECT_EQ(transform.GetPosition(), Vector3(3, 10, 5));
}

TEST_F(TweenTest, LocalMoveAndScaleAndRelative) {
    GameObject& parent = app.CreateGameObject("parent");
    parent.GetTransform().SetPosition({100, 0, 0});
    transform.SetParent(&parent.GetTransform(), false);
    Tween::LocalMove(transform, {1, 2, 3}, 0.5f);
    Tween::Scale(transform, 2.0f, 0.5f);
    // The delay lets LocalMove finish first, at z = 3. Relative means the 1 is added to the value
    // at the start, so z ends at 4 and not at 1.
    Tween::LocalMoveZ(transform, 1, 1.0f).SetRelative().SetDelay(0.5f);
    // 30 frames for the first moves and 60 for the delayed one.
    Steps(90);
    EXPECT_EQ(transform.GetLocalPosition(), Vector3(1, 2, 4));
    EXPECT_EQ(transform.GetPosition(), Vector3(101, 2, 4));
    EXPECT_EQ(transform.GetLocalScale(), Vector3(2, 2, 2));
}

TEST_F(TweenTest, RotateEndsOnTargetRotation) {
    Quaternion target = Quaternions::Euler(0, 90, 0);
    Tween::Rotate(transform, target, 0.5f);
    Steps(30);
    EXPECT_LT(Quaternions::Angle(transform.GetRotation(), target), 0.01f);
}

TEST_F(TweenTest, GetterSetterTweensCoverFloatVectorsAndColourAndStopWithTheirOwner) {
    float fill = 0;
    Vector2 size{0, 0};
    Color colour = Color::Black();
    Component& owner = object.GetTransform();
    // InOutQuad passes through 0.5 at half time, just like the linear colour tween. The size tween
    // keeps the default ease and is compared only at its end.
    Tween::To([&] { return fill; }, [&](float v) { fill = v; }, 1.0f, 0.5f, &owner).SetEase(Ease::InOutQuad);
    Tween::To([&] { return size; }, [&](Vector2 v) { size = v; }, Vector2{4, 8}, 0.5f);
    Tween::To([&] { return colour; }, [&](Color c) { colour = c; }, Color::White(), 0.5f)
        .SetEase(Ease::Linear);
    Steps(15);
    EXPECT_NEAR(fill, 0.5f, 1e-3f);
    EXPECT_NEAR(colour.g, 0.5f, 1e-3f);
    Steps(15);
    EXPECT_EQ(fill, 1.0f);
    EXPECT_EQ(size, Vector2(4, 8));
    EXPECT_EQ(colour, Color::White());
}

TEST_F(TweenTest, DestroyedTargetStopsQuietly) {
    GameObject& doomed = app.CreateGameObject("doomed");
    float value = 0;
    bool completed = false, killed = false;
    Tween move = Tween::Move(doomed.GetTransform(), {5, 5, 5}, 1.0f).OnComplete([&] { completed = true; });
    // The owner is named explicitly because a getter and setter pair does not tell the engine
    // whose life the tween depends on.
    Tween owned = Tween::To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f, &doomed)
                      .OnComplete([&] { completed = true; })
                      .OnKill([&] { killed = true; });
    Steps(10);
    float before = value;
    app.Destroy(&doomed);
    Steps(60);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(killed);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(owned.IsActive());
    // One more frame would add about 0.28 here: OutQuad gives about 3.06 after 10 frames and 3.33
    // after 11.
    EXPECT_LE(value, before + 1.0f) << "at most the frame of the destruction itself";
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 0u);
}

TEST_F(TweenTest, KillStopsWithoutCompletingAndKillTrueJumpsToTheEnd) {
    int completions = 0;
    Tween a = Tween::MoveX(transform, 10, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Steps(30);
    a.Kill();
    // Where the object stood when the tween was killed; further frames must not move it.
    float x = transform.GetPosition().x;
    Steps(60);
    EXPECT_EQ(transform.GetPosition().x, x);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(a.IsActive());

    Tween b = Tween::MoveX(transform, -3, 1.0f).OnComplete([&] { ++completions; });
    Steps(1);
    // With true, Kill first sets the end value and calls OnComplete, without waiting for another
    // frame.
    b.Kill(true);
    EXPECT_EQ(transform.GetPosition().x, -3);
    EXPECT_EQ(completions, 1);
    // The result is the number of tweens killed. It is 0 because both were already removed.
    EXPECT_EQ(TweenManager::Get().KillTweensOf(transform), 0);
}

TEST_F(TweenTest, CallbacksMayKillEveryTweenAndStartNewOnes) {
    float a = 0, b = 0;
    // The callback runs while the manager is working through its tweens, so killing and adding
    // there must not upset that pass. KillAll also hits the tween that is just completing; the new
    // one is made after it and survives.
    Tween::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.1f).OnComplete([&] {
        Tween::KillAll();
        Tween::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 0.1f);
    });
    Tween later = Tween::MoveX(transform, 5, 1.0f);
    // 0.1 seconds are 6 frames, so the callback runs in the last of these.
    Steps(6);
    EXPECT_EQ(a, 1);
    EXPECT_FALSE(later.IsActive());
    Steps(6);
    EXPECT_EQ(b, 1) << "made by the callback, it runs from the next frame";
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 0u);
}

TEST_F(TweenTest, GameTimeStandsStillAtTimeScaleZeroRealTimeRuns) {
    float game = 0, real = 0;
    Tween::To([&] { return game; }, [&](float v) { game = v; }, 1.0f, 0.5f);
    // SetUpdate(true) makes this tween run on real time, which the time scale does not touch.
    Tween::To([&] { return real; }, [&](float v) { real = v; }, 1.0f, 0.5f).SetUpdate(true);
    app.SetTimeScale(0);
    Steps(30);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    app.SetTimeScale(1);
    // The stopped tween made no progress at all, so it still needs its full 30 frames.
    Steps(30);
    EXPECT_EQ(game, 1);
}

TEST_F(TweenTest, LoopsRestartAndYoyoEndWhereExpected) {
    struct Case {
        int loops;
        LoopType type;
        float end;
    };
    // A Yoyo with an even number of loops ends back at its start, 0, and with an odd number at 10.
    // Restart ends at 10 whatever the number.
    const Case cases[] = {
        {2, LoopType::Yoyo, 0}, {3, LoopType::Yoyo, 10}, {3, LoopType::Restart, 10}, {1, LoopType::Yoyo, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loops);
        float v = 0;
        int completions = 0;
        // The lambdas refer to locals of this iteration, so the tween has to end within it. The
        // longest case takes 90 frames, and the iteration steps well beyond that.
        Tween::To([&] { return v; }, [&](float x) { v = x; }, 10.0f, 0.5f)
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnComplete([&] { ++completions; });
        Steps(15);
        EXPECT_NEAR(v, 5, 1e-3f);
        if (c.loops > 1) {
            // Frame 45 is the middle of the second loop, where both loop types stand at 5 and the
            // direction cannot be seen.
            Steps(30);
            EXPECT_NEAR(v, 5, 1e-3f) << "halfway through the second loop";
            // Three frames later the second loop is at 18 of 30, or 0.6: Restart has risen to 6
            // and Yoyo has fallen to 4.
            Steps(3);
            EXPECT_NEAR(v, c.type == LoopType::Yoyo ? 4 : 6, 1e-3f) << "direction of the second loop";
        }
        Steps(200);
        EXPECT_EQ(v, c.end);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTest, InfiniteYoyoPulsesUntilKilled) {
    // -1 means no end. One loop lasts 18 frames, so the scale is at its peak after 18 and back at
    // 1 after 36.
    Tween pulse = Tween::Scale(transform, 1.1f, 0.3f).SetLoops(-1, LoopType::Yoyo);
    int completions = 0;
    pulse.OnComplete([&] { ++completions; });
    Steps(18);
    EXPECT_NEAR(transform.GetLocalScale().x, 1.1f, 1e-4f);
    Steps(18);
    EXPECT_NEAR(transform.GetLocalScale().x, 1.0f, 1e-4f);
    // More than 33 further loops without an end.
    Steps(600);
    EXPECT_TRUE(pulse.IsPlaying());
    pulse.Kill();
    // Neither the many turns nor the plain Kill counts as a completion.
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(pulse.IsActive());
}

TEST_F(TweenTest, PunchScaleOscillatesAndReturnsToItsStart) {
    transform.SetLocalScale({1, 1, 1});
    bool done = false;
    Tween::PunchScale(transform, {0.1f, 0.1f, 0.1f}, 0.3f, 10, 1).SetUpdate(true).OnComplete([&] {
        done = true;
    });
    app.SetTimeScale(0); // plays during a pause on real time
    float high = 1, low = 1;
    // Exactly the 18 frames that 0.3 seconds take. They are stepped one by one because the highest
    // and lowest scale lie somewhere between the start and the end, which are both 1.
    for (int i = 0; i < 18; ++i) {
        app.Step();
        high = std::max(high, transform.GetLocalScale().x);
        low = std::min(low, transform.GetLocalScale().x);
    }
    EXPECT_TRUE(done);
    EXPECT_EQ(transform.GetLocalScale(), Vector3(1, 1, 1));
    // With a punch of 0.1 the scale has to rise by more than half of it and drop more than 0.03
    // below the start.
    EXPECT_GT(high, 1.05f);
    EXPECT_LT(low, 0.97f) << "elasticity 1 swings past the start";

    // Elasticity 0 stays on the punch's side of the start.
    for (float p : {0.0f, 0.13f, 0.27f, 0.5f, 0.91f}) {
        EXPECT_GE(detail::PunchWave(p, 10, 0), 0.0f);
    }
    // The wave is exactly 0 at the end, which is what brings the scale back to its start without a
    // remainder.
    EXPECT_EQ(detail::PunchWave(1, 5, 0.5f), 0.0f);
}

TEST_F(TweenTest, SequenceAppendsJoinsInsertsIntervalsAndCallbacks) {
    const float y0 = 0, h = 2, d = 0.5f;
    transform.SetPosition({0, y0, 0});
    Sequence seq = Tween::NewSequence();
    // Append places a step after the current end and Join alongside the step before it. Here y
    // rises and x moves from 0 to 0.5 s, y falls from 0.5 to 1 s, "landed" comes at 1 s, and the
    // interval ends at 1.25 s. Insert and InsertCallback take a time counted from the start and do
    // not move the other steps.
    seq.Append(Tween::MoveY(transform, y0 + h, d).SetEase(Ease::Linear))
        .Join(Tween::MoveX(transform, 4, d).SetEase(Ease::Linear))
        .Append(Tween::MoveY(transform, y0, d).SetEase(Ease::Linear))
        .AppendCallback([&] { log.push_back("landed"); })
        .AppendInterval(0.25f)
        .AppendCallback([&] { log.push_back("after interval"); })
        .InsertCallback(0.25f, [&] { log.push_back("quarter"); })
        .Insert(0, Tween::MoveZ(transform, 1, 1.0f).SetEase(Ease::Linear))
        .OnComplete([&] { log.push_back("complete"); });
    // The inserted z move ends at 1 s, inside the sequence, so it adds nothing to the length.
    EXPECT_NEAR(seq.Duration(), 1.25f, 1e-6f);

    Steps(15);
    EXPECT_NEAR(transform.GetPosition().y, 1, 1e-3f);
    EXPECT_NEAR(transform.GetPosition().x, 2, 1e-3f) << "joined: runs alongside";
    EXPECT_NEAR(transform.GetPosition().z, 0.25f, 1e-3f) << "inserted at 0";
    // Frame 15 is exactly 0.25 s, and a callback placed on that moment has to have run already.
    EXPECT_EQ(log, std::vector<std::string>{"quarter"});
    // Frame 45 is 0.75 s, half way down from 2 to 0. The falling step must take its start value
    // when it begins; taken when made, it would be 0 and y would not move.
    Steps(30);
    EXPECT_NEAR(transform.GetPosition().y, 1, 1e-3f) << "second step starts from the top";
    Steps(15);
    EXPECT_EQ(transform.GetPosition(), Vector3(4, y0, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"quarter", "landed"}));
    // Frame 74, one before the end, so the interval is still running.
    Steps(14);
    EXPECT_EQ(log.size(), 2u);
    Steps(1);
    // Both fall on frame 75; a callback at the very end comes before the sequence's own
    // completion.
    EXPECT_EQ(log, (std::vector<std::string>{"quarter", "landed", "after interval", "complete"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, SequenceLoopsRestartRewindsAndYoyoPlaysBackward) {
    for (LoopType type : {LoopType::Restart, LoopType::Yoyo}) {
        SCOPED_TRACE(static_cast<int>(type));
        // The last pass of the loop type before left x at 3, so each type begins from 0 again.
        transform.SetPosition({0, 0, 0});
        int landings = 0;
        Sequence seq = Tween::NewSequence();
        seq.Append(Tween::MoveX(transform, 1, 0.5f).SetEase(Ease::Linear))
            .Append(Tween::MoveX(transform, 3, 0.5f).SetEase(Ease::Linear))
            .AppendCallback([&] { ++landings; })
            .SetLoops(2, type);
        // One pass is 60 frames. After 59, x is 1 + 2 * 29 / 30, about 2.93.
        Steps(59);
        EXPECT_GT(transform.GetPosition().x, 2.9f);
        Steps(1);
        EXPECT_EQ(landings, 1) << "the first pass has ended";
        Steps(15);
        // A quarter of a second into the second pass. Restart has put x back to 0 and moved it
        // half way to 1, giving 0.5; Yoyo is half way back from 3 to 1, giving 2.
        EXPECT_NEAR(transform.GetPosition().x, type == LoopType::Restart ? 0.5f : 2.0f, 1e-3f);
        Steps(45);
        EXPECT_NEAR(transform.GetPosition().x, type == LoopType::Restart ? 3 : 0, 1e-4f);
        EXPECT_EQ(landings, type == LoopType::Restart ? 2 : 1) << "callbacks fire on forward passes";
        EXPECT_FALSE(seq.IsActive());
    }
}

TEST_F(TweenTest, SequenceStepWhoseTargetDiesStopsAloneAndKillStopsTheRest) {
    GameObject& doomed = app.CreateGameObject("doomed");
    Sequence seq = Tween::NewSequence();
    bool completed = false;
    seq.Append(Tween::MoveX(doomed.GetTransform(), 5, 0.5f))
        .Join(Tween::MoveX(transform, 5, 1.0f))
        .OnComplete([&] { completed = true; });
    Steps(5);
    app.Destroy(&doomed);
    // The joined step needs 60 frames and has had 65 by now, so the sequence completes even though
    // one of its steps lost its target.
    Steps(60);
    EXPECT_TRUE(completed);
    EXPECT_EQ(transform.GetPosition().x, 5);

    // A restarting sequence must not rewind a step whose target died after the step had ended.
    GameObject& early = app.CreateGameObject("early");
    Sequence looping = Tween::NewSequence();
    // One pass is 0.6 s, or 36 frames, and three are 108. The move itself ends after 6.
    looping.Append(Tween::MoveX(early.GetTransform(), 1, 0.1f)).AppendInterval(0.5f).SetLoops(3);
    // Frame 12 lies in the interval, after the move has ended and before the first restart.
    Steps(12);
    app.Destroy(&early);
    // Enough for the remaining passes, each of which begins with the step whose target is gone.
    Steps(120);
    EXPECT_FALSE(looping.IsActive());

    Sequence other = Tween::NewSequence();
    // `completed` is still true from the first sequence. This callback would turn it false, so the
    // check at the end proves that Kill did not run it.
    other.Append(Tween::MoveX(transform, 0, 1.0f)).OnComplete([&] { completed = false; });
    Steps(10);
    other.Kill();
    float x = transform.GetPosition().x;
    Steps(60);
    EXPECT_TRUE(completed);
    EXPECT_EQ(transform.GetPosition().x, x);
}

TEST_F(TweenTest, DelayedCallAndPauseAndEmptyHandles) {
    bool called = false;
    Tween call = Tween::DelayedCall(0.5f, [&] { called = true; });
    Steps(10);
    call.Pause();
    EXPECT_FALSE(call.IsPlaying());
    // Far longer than the call's 30 frames, so time spent paused must not count.
    Steps(100);
    EXPECT_FALSE(called);
    call.Play();
    // 10 of the 30 frames had passed before the pause, which leaves 20.
    EXPECT_EQ(StepUntil([&] { return called; }), 20);

    // A default-made handle stands for no tween. Calls on it must do nothing, and the chained ones
    // must still return a handle to go on with.
    Tween empty;
    empty.Kill();
    empty.SetEase(Ease::InBack).SetLoops(3);
    EXPECT_FALSE(empty.IsActive());
}

TEST_F(TweenTest, ZeroDurationTweenLandsOnTheFirstFrame) {
    Tween::Move(transform, {1, 2, 3}, 0);
    // With no duration there is no fraction of time to work out, so a single frame must put the
    // object on the end value.
    app.Step();
    EXPECT_EQ(transform.GetPosition(), Vector3(1, 2, 3));
}

} // namespace
