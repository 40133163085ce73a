// The animation library's sequences end exactly on their target and call back once: a counted
// text (colour while counting, the bare number at the end), a scale that goes out and back, a
// move along a curve whose length sets its time.

#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "tests/engine/core/Stepping.h"
#include "toolkit/Animations/AnimationLibrary.h"

namespace QuillPackage::Animations {
namespace {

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
    enginetest::StepFrames(app, 30);
    EXPECT_EQ(calls, 0);
    EXPECT_GT(t.GetPosition().x, 3.0f);
    enginetest::StepFrames(app, 35);
    EXPECT_EQ(t.GetPosition(), engine::Vector3(10, 10, 0));
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace QuillPackage::Animations
