// The animation library's sequences end exactly on their target and call back once: a counted
// text (colour while counting, the bare number at the end), a scale that goes out and back, a
// move along a curve whose length sets its time.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "tests/engine/core/Stepping.h"
#include "toolkit/Animations/AnimationLibrary.h"

namespace QuillPackage::Animations {
namespace {

// Starts the library's coroutines on a text component, steps the app a fixed number of frames and
// checks where the object or its text ends up. Steps are a sixtieth of a second, so frame counts
// translate directly into durations. Counted supplies the callback that raises calls, and stepping
// past the expected end shows that it came once and not again. The members initialise in order:
// the object needs the app, and the text needs the object.
class AnimationLibraryTest : public ::testing::Test {
protected:
    engine::App app;
    engine::GameObject& object = app.CreateGameObject("Object");
    engine::Text& text = object.AddComponent<engine::Text>();
    int calls = 0;
    Callback Counted() {
        return [this] { ++calls; };
    }
};

TEST_F(AnimationLibraryTest, ACountedTextShowsItsValueOnTheWayAndTheBareTargetAtTheEnd) {
    text.color = engine::Color{1, 1, 1, 1};
    // 0 to 60 at 60 a second: one second.
    text.StartCoroutine(AnimationLibrary::IE_AnimateValueTextGoUpOrDown(&text, 60, 0, 60, nullptr, "+",
                                                                        " coins", true, Counted()));
    // Half of the second has passed, so the count is still running and carries its prefix and
    // suffix. White as the start colour makes both changes visible: red drops to 0 while counting
    // and is back at 1 afterwards.
    enginetest::StepFrames(app, 30);
    EXPECT_EQ(text.text.substr(0, 1), "+");
    EXPECT_NE(text.text.find(" coins"), std::string::npos);
    EXPECT_EQ(text.color.g, 1.0f);
    EXPECT_EQ(text.color.r, 0.0f) << "green while counting up";
    enginetest::StepFrames(app, 40);
    EXPECT_EQ(text.text, "60");
    EXPECT_EQ(text.color.r, 1.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(AnimationLibraryTest, AnOutAndBackPunchEndsOnTheStartScale) {
    engine::Transform& t = object.GetTransform();
    text.StartCoroutine(AnimationLibrary::IE_PunchScaleUpAndDownObject(&t, {2, 2, 2}, 5, nullptr, Counted()));
    // Six frames are 0.1 s, half of the first leg from 1 to 2, so the scale should be near 1.5.
    // The bound of 1.4 leaves room for a step counted one frame later: 1 + 5/12 is about 1.42.
    enginetest::StepFrames(app, 6);
    EXPECT_GE(t.GetLocalScale().x, 1.4f);
    enginetest::StepFrames(app, 30); // two legs of 0.2 s of real time
    EXPECT_EQ(t.GetLocalScale(), engine::Vector3(1, 1, 1));
    EXPECT_EQ(calls, 1);
}

TEST_F(AnimationLibraryTest, ACurveMoveAtASpeedTakesItsLengthOverTheSpeed) {
    engine::Transform& t = object.GetTransform();
    // A polygon of 10 + 10 metres at 20 metres a second: one second.
    text.StartCoroutine(AnimationLibrary::IE_BezierCurveMoveWithSpeed(
        &t, 20, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, nullptr, Counted()));
    // Half of the time is gone. On a quadratic Bezier curve through these control points x is then
    // 2 * 0.5 * 0.5 * 10 + 0.25 * 10 = 7.5, so the bound of 3 is a loose one.
    enginetest::StepFrames(app, 30);
    EXPECT_EQ(calls, 0);
    EXPECT_GT(t.GetPosition().x, 3.0f);
    enginetest::StepFrames(app, 35);
    EXPECT_EQ(t.GetPosition(), engine::Vector3(10, 10, 0));
    EXPECT_EQ(calls, 1);
}

TEST_F(AnimationLibraryTest, EveryMoveEndsExactlyOnItsGoalAndCallsBackOnce) {
    engine::Transform& t = object.GetTransform();
    auto progress = std::make_shared<AnimationLibrary::ProgressRef>();
    struct Case {
        const char* name;
        std::function<engine::Coroutine(Callback)> start;
        std::function<void()> check;
    };
    const engine::Vector3 goal{4, 5, 0};
    // The lambdas capture t, goal and progress by reference, so the cases may only run while these
    // locals exist. A start function receives the callback, and its check runs after the steps.
    std::vector<Case> cases = {
        {"travel in the plane",
         [&](Callback cb) {
             // The target has a z of 9 but the goal expects 0: this move leaves depth alone.
             return AnimationLibrary::IE_UITravelCurrencyEffect(&t, {4, 5, 9}, 2, nullptr, cb);
         },
         [&] { EXPECT_EQ(t.GetPosition(), goal); }},
        {"local 2-D move",
         [&](Callback cb) {
             return AnimationLibrary::IE_LerpUILocalPosition2D(&t, 0.3f, {0, 0}, {4, 5}, nullptr, cb);
         },
         [&] { EXPECT_EQ(t.GetLocalPosition(), goal); }},
        {"flip and move",
         [&](Callback cb) {
             return AnimationLibrary::IE_DoAFlipAndMoveToDestination(&t, goal, 2, 2, 3, 1.5f, nullptr, cb);
         },
         [&] {
             EXPECT_EQ(t.GetPosition(), goal);
             EXPECT_EQ(t.GetLocalScale(), engine::Vector3(1, 1, 1));
             EXPECT_NEAR(engine::Quaternions::Angle(t.GetRotation(), engine::Quaternions::Identity), 0,
                         0.01f);
         }},
        {"curve after a delay",
         [&](Callback cb) {
             // The delay comes on top of the duration: 0.2 + 0.3 = 0.5 s, or 30 of the 90 frames.
             // The middle point only bends the path and lies beyond the goal.
             return AnimationLibrary::IE_BezierCurveMove(&t, 0.3f, {{0, 0, 0}, {9, 9, 0}, goal}, nullptr, cb,
                                                         0.2f);
         },
         [&] { EXPECT_EQ(t.GetPosition(), goal); }},
        {"local curve",
         [&](Callback cb) {
             return AnimationLibrary::IE_BezierCurveLocalMove(&t, 0.3f, {{0, 0, 0}, goal}, nullptr, cb);
         },
         [&] { EXPECT_EQ(t.GetLocalPosition(), goal); }},
        {"curve sharing its progress",
         [&](Callback cb) {
             // The distance is the root of 16 + 25, about 6.4, so at speed 10 it takes about 0.64
             // s. The shared progress must read exactly 1 at the end.
             return AnimationLibrary::IE_BezierCurveMoveWithSpeedUpdatingMutableT(
                 &t, 10, progress, {{0, 0, 0}, goal}, nullptr, cb);
         },
         [&] {
             EXPECT_EQ(progress->Value, 1.0f);
             EXPECT_EQ(t.GetPosition(), goal);
         }},
        {"per-axis rotation",
         [&](Callback cb) {
             return AnimationLibrary::IE_RotateObject(&t, 3, engine::Vector3{0, 0, 0},
                                                      engine::Vector3{0, 90, 0}, nullptr, cb);
         },
         [&] {
             // Compares the angle between the rotations and not their components, since a
             // quaternion and its negative describe the same rotation.
             EXPECT_NEAR(
                 engine::Quaternions::Angle(t.GetLocalRotation(), engine::Quaternions::Euler(0, 90, 0)), 0,
                 0.01f);
         }},
        {"tip and back",
         [&](Callback cb) {
             return AnimationLibrary::IE_RotateHalfAndBackWithOffset(&t, {1, 0, 0}, 4, 1, 1, nullptr, nullptr,
                                                                     cb);
         },
         [&] { EXPECT_EQ(t.GetLocalPosition(), engine::Vector3(0, 0, 0)); }},
    };
    for (const Case& c : cases) {
        // The previous case left the object on its goal. Without this reset a move that did
        // nothing could still pass, and a leftover rotation or scale could fail the next check.
        t.SetPosition({0, 0, 0});
        t.SetLocalRotation(engine::Quaternions::Identity);
        t.SetLocalScale({1, 1, 1});
        calls = 0;
        text.StartCoroutine(c.start(Counted()));
        enginetest::StepFrames(app, 90);
        EXPECT_EQ(calls, 1) << c.name;
        SCOPED_TRACE(c.name);
        c.check();
    }
}

} // namespace
} // namespace QuillPackage::Animations
