// The feel of a button: a held button squeezes unless it cannot be used, a second press during
// one is ignored, the tap's punch asks for a vibration and plays on real time (also during a
// pause), and the button rests at its own size afterwards.

#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "tests/engine/core/Stepping.h"
#include "toolkit/Animations/AnimationCurves.h"
#include "toolkit/Animations/ButtonPunchScale.h"

namespace QuillPackage::Animations {
namespace {

class ButtonPunchScaleTest : public ::testing::Test {
protected:
    engine::App app;
    engine::GameObject& object = app.CreateGameObject("Button");
    engine::Button& button = object.AddComponent<engine::Button>();
    ButtonPunchScale& punch = [this]() -> ButtonPunchScale& {
        auto& p = object.AddComponent<ButtonPunchScale>();
        p.punchScaleThis = engine::Ref<engine::Transform>(&object.GetTransform());
        return p;
    }();
    engine::PointerEventData pointer;
    int requests = 0;

    void SetUp() override {
        engine::Haptics::Get().SetRequestHandler(this, [this] { ++requests; });
        app.Step(); // Start
    }
    float Scale() const { return object.GetTransform().GetLocalScale().x; }
};

TEST_F(ButtonPunchScaleTest, AHeldButtonSqueezesOnceAndComesBackWhenLetGo) {
    punch.OnPointerDown(pointer);
    EXPECT_FLOAT_EQ(Scale(), 0.9f);
    punch.OnPointerDown(pointer);
    EXPECT_FLOAT_EQ(Scale(), 0.9f) << "a second press during one is ignored";
    punch.OnPointerUp(pointer);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(ButtonPunchScaleTest, ADisabledButtonDoesNotSqueeze) {
    button.interactable = false;
    punch.OnPointerDown(pointer);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FALSE(punch.isButtonPressed);
}

TEST_F(ButtonPunchScaleTest, ATapPunchesWithAVibrationOnRealTimeAndRestsAtItsOwnSize) {
    app.SetTimeScale(0);
    button.Press();
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(punch.animationStillGoing);
    punch.OnPointerUp(pointer);
    app.Step();
    EXPECT_LT(Scale(), 1.0f) << "the pointer-up leaves the scale to the punch";
    // 0.2 s of real time at speed 5: twelve frames.
    int frames = enginetest::StepFramesUntil(
        app, [this] { return !punch.animationStillGoing; }, 60);
    EXPECT_GE(frames, 10);
    EXPECT_LE(frames, 13);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(ButtonPunchScaleTest, ThePunchFollowsTheAuthoredCurve) {
    AnimationCurves curves;
    curves.punchScale = engine::AnimationCurve({{0, 0}, {0.5f, 1}, {1, 0}});
    punch.animationCurves = &curves;
    button.Press();
    float smallest = 1;
    for (int i = 0; i < 14; ++i) {
        app.Step();
        smallest = std::min(smallest, Scale());
    }
    EXPECT_NEAR(smallest, 0.75f, 0.02f) << "the curve reaches the squeezed size half way";
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

} // namespace
} // namespace QuillPackage::Animations
