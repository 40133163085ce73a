#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/App.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/core/Stepping.h"

using namespace engine;

namespace {

// A started shortcut: the tween, the component it drives and its value reduced to one number.
struct Started {
    Tween tween;
    // Held as the base class so that the test can destroy whatever component the case made.
    Component* target;
    // Refers to the component, so it must not be called once that has been destroyed; the second
    // test never calls it.
    std::function<float()> value;
};

struct TweenCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    std::string name;
    // Adds the component to `object` and tweens its value from 0 toward 1 over one second.
    std::function<Started(GameObject& object)> start;
};

class ComponentTweensTest : public ::testing::TestWithParam<TweenCase> {
protected:
    App app;

    void Steps(int n) { enginetest::StepFrames(app, n); }
};

const TweenCase CASES[] = {
    {"FillAmount",
     [](GameObject& o) -> Started {
         Image& image = o.AddComponent<Image>();
         image.fillAmount = 0;
         Tween tween = Tween::FillAmount(image, 1, 1).SetEase(Ease::Linear);
         Component* target = &image;
         // The lambda reaches the component itself and not a local copy, so it still works after
         // this function returns.
         return {tween, target, [&image] { return image.fillAmount; }};
     }},
    {"OrthoSize",
     [](GameObject& o) -> Started {
         Camera& camera = o.AddComponent<Camera>();
         camera.orthographicSize = 0;
         Tween tween = Tween::OrthoSize(camera, 1, 1).SetEase(Ease::Linear);
         Component* target = &camera;
         return {tween, target, [&camera] { return camera.orthographicSize; }};
     }},
    {"CanvasGroupAlpha",
     [](GameObject& o) -> Started {
         CanvasGroup& group = o.AddComponent<CanvasGroup>();
         group.alpha = 0;
         Tween tween = Tween::Fade(group, 1, 1).SetEase(Ease::Linear);
         Component* target = &group;
         return {tween, target, [&group] { return group.alpha; }};
     }},
    {"GraphicColor",
     [](GameObject& o) -> Started {
         Image& image = o.AddComponent<Image>();
         // Alpha starts at 0 as well, so that all four channels run from 0 to 1.
         image.color = {0, 0, 0, 0};
         Tween tween = Tween::ColorTo(image, {1, 1, 1, 1}, 1).SetEase(Ease::Linear);
         Component* target = &image;
         // Every channel moves together; reading one and checking the others stay in step.
         return {tween, target, [&image] {
                     EXPECT_FLOAT_EQ(image.color.r, image.color.a);
                     EXPECT_FLOAT_EQ(image.color.g, image.color.b);
                     return image.color.g;
                 }};
     }},
    {"AnchoredPosition",
     [](GameObject& o) -> Started {
         RectTransform& rect = o.AddComponent<RectTransform>();
         rect.SetAnchoredPosition({0, 0});
         // The axes run in opposite directions, so swapped or copied axes show up: half way, x is
         // 0.5 and y is -0.5.
         Tween tween = Tween::AnchorPos(rect, {1, -1}, 1).SetEase(Ease::Linear);
         Component* target = &rect;
         return {tween, target, [&rect] {
                     EXPECT_FLOAT_EQ(rect.GetAnchoredPosition().y, -rect.GetAnchoredPosition().x);
                     return rect.GetAnchoredPosition().x;
                 }};
     }},
};

TEST_P(ComponentTweensTest, ReachesTheTargetOnTime) {
    Started s = GetParam().start(app.CreateGameObject("target"));
    // 30 frames are half of the one second.
    Steps(30);
    EXPECT_NEAR(s.value(), 0.5f, 1e-3f) << "linear: half way at half time";
    Steps(30);
    EXPECT_FLOAT_EQ(s.value(), 1);
    EXPECT_TRUE(s.tween.IsComplete());
}

TEST_P(ComponentTweensTest, DestroyedComponentStopsTheTweenQuietly) {
    GameObject& object = app.CreateGameObject("target");
    Started s = GetParam().start(object);
    bool completed = false;
    s.tween.OnComplete([&] { completed = true; });
    Steps(10);
    // Only the component goes; its game object stays alive.
    app.Destroy(s.target);
    // With the 10 frames before, this makes 70, past the 60 the tween needed, so a wrong
    // completion would have happened by now.
    Steps(60);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(s.tween.IsActive());
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 0u);
}

// The outer `param` is the test framework's wrapper and the inner one is the Case.
INSTANTIATE_TEST_SUITE_P(Shortcuts, ComponentTweensTest, ::testing::ValuesIn(CASES),
                         [](const auto& param) { return param.param.name; });

} // namespace
