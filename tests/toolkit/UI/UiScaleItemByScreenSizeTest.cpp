/*
 * Covers scaling by screen aspect, width over height, first through the static ScaleFor functions
 * and then through live components. A reference applies when the aspect is at least its own value,
 * and later matches override earlier ones. The canvas scaler applies its factor on waking, while
 * the item scaler waits until it starts in a step.
 */
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "toolkit/Helpers/UI/UIScaleCanvasScalerByScreenSize.h"
#include "toolkit/UI/UiScaleItemByScreenSize.h"

namespace {

TEST(UiScaleByScreenSizeTest, LastMatchingReferenceWins) {
    using QuillPackage::Helpers::UI::UIScaleCanvasScalerByScreenSize;
    std::vector<QuillPackage::Helpers::UI::ScaleReference> refs{{0.5f, 0.9f}, {0.6f, 0.8f}, {2.0f, 0.5f}};
    // 0.4 is below every reference, so the scale is 1. At 0.5 the first one matches because the
    // bound is inclusive, and at 0.75 the first two match and the second wins with 0.8.
    EXPECT_EQ(UIScaleCanvasScalerByScreenSize::ScaleFor(refs, 0.4f), 1.0f);
    EXPECT_EQ(UIScaleCanvasScalerByScreenSize::ScaleFor(refs, 0.5f), 0.9f);
    EXPECT_EQ(UIScaleCanvasScalerByScreenSize::ScaleFor(refs, 0.75f), 0.8f);
    UIScaleCanvasScalerByScreenSize scaler;
    scaler.scaleRefences = refs;
    engine::Screen::SetSize(540, 960);
    // 540 / 960 is 0.5625, which passes 0.5 but not 0.6, so the factor is 0.9.
    EXPECT_EQ(scaler.ScaleForScreen(), 0.9f);
}

TEST(UiScaleByScreenSizeTest, ItemTakesPositionFlagFromTheLastMatchAndKeepsLastPadding) {
    using QuillPackage::UI::UiScaleItemByScreenSize;
    // In order: the aspect to reach, the scale, whether to move the item, the position and the top
    // padding.
    std::vector<QuillPackage::UI::ItemScaleReference> refs{
        {0.5f, 0.9f, true, {1, 2}, 12},
        {0.6f, 0.8f, false, {3, 4}, 0},
    };
    auto r = UiScaleItemByScreenSize::ScaleFor(refs, 0.7f);
    EXPECT_EQ(r.scale, 0.8f);
    EXPECT_FALSE(r.updatePosition);
    // A padding of 0 counts as not given and does not erase an earlier one, whereas scale and
    // position flag are overwritten by each match.
    EXPECT_EQ(r.topPadding, 12) << "the first match set it at once; the second has none";
    auto none = UiScaleItemByScreenSize::ScaleFor(refs, 0.1f);
    EXPECT_EQ(none.scale, 1.0f);
    // An empty optional separates no padding to apply from a real value.
    EXPECT_FALSE(none.topPadding.has_value());
}

} // namespace

namespace {

using namespace engine;

// The screen size is shared by the whole process, so it is set before each test and restored
// afterwards.
class ScaleComponentsTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetSize(540, 960); } // aspect 0.5625
    void TearDown() override { Screen::SetSize(Screen::DEFAULT_WIDTH, Screen::DEFAULT_HEIGHT); }
    App app;
};

TEST_F(ScaleComponentsTest, CanvasScalerTakesTheFactorWhenTheComponentWakes) {
    RectTransform& canvas = CreateUiObject(app, "canvas");
    GameObject& object = canvas.GetGameObject();
    object.AddComponent<Canvas>();
    CanvasScaler& scaler = object.AddComponent<CanvasScaler>();
    object.SetActive(false); // so the fields are in place before it wakes
    auto& c = object.AddComponent<QuillPackage::Helpers::UI::UIScaleCanvasScalerByScreenSize>();
    c.scaleRefences = {{0.5f, 0.9f}, {0.6f, 0.8f}};
    c.canvasScaler = &scaler;
    // Activation wakes the component, which reads its references and writes to the scaler at once;
    // no step is needed.
    object.SetActive(true);
    EXPECT_EQ(scaler.scaleFactor, 0.9f);
}

TEST_F(ScaleComponentsTest, ItemTakesScalePositionAndTopPaddingWhenItStarts) {
    RectTransform& canvas = CreateUiObject(app, "canvas");
    canvas.GetGameObject().AddComponent<Canvas>();
    RectTransform& item = CreateUiObject(app, "item", &canvas);
    item.SetAnchoredPosition({7, 7});
    auto& group = item.GetGameObject().AddComponent<HorizontalLayoutGroup>();
    auto& c = item.GetGameObject().AddComponent<QuillPackage::UI::UiScaleItemByScreenSize>();
    // At 0.5625 only the first entry matches, so neither the 0.5 scale nor the padding of 30 from
    // the second may appear.
    c.scaleRefences = {{0.5f, 0.7f, true, {10, 20}, 12}, {0.9f, 0.5f, false, {0, 0}, 30}};
    // The object stays active here: the fields are read at the start in this step, after they have
    // been assigned.
    app.Step();
    EXPECT_EQ(item.GetTransform().GetLocalScale(), Vector3(0.7f, 0.7f, 0.7f));
    EXPECT_EQ(item.GetAnchoredPosition(), Vector2(10, 20));
    EXPECT_EQ(group.padding.top, 12);

    RectTransform& still = CreateUiObject(app, "still", &canvas);
    still.SetAnchoredPosition({7, 7});
    auto& none = still.GetGameObject().AddComponent<QuillPackage::UI::UiScaleItemByScreenSize>();
    // The position flag is set but 0.9 is not reached, so the item must stay at (7, 7) instead of
    // moving to (1, 1).
    none.scaleRefences = {{0.9f, 0.5f, true, {1, 1}, 0}};
    app.Step();
    EXPECT_EQ(still.GetTransform().GetLocalScale(), Vector3(1, 1, 1)) << "no match: scale 1";
    EXPECT_EQ(still.GetAnchoredPosition(), Vector2(7, 7));
}

} // namespace
