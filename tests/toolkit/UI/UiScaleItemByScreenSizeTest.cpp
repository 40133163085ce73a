#include <gtest/gtest.h>

#include "engine/platform/Screen.h"
#include "toolkit/Helpers/UI/UIScaleCanvasScalerByScreenSize.h"
#include "toolkit/UI/UiScaleItemByScreenSize.h"

namespace {

TEST(UiScaleByScreenSizeTest, LastMatchingReferenceWins) {
    using QuillPackage::Helpers::UI::UIScaleCanvasScalerByScreenSize;
    std::vector<QuillPackage::Helpers::UI::ScaleReference> refs{{0.5f, 0.9f}, {0.6f, 0.8f}, {2.0f, 0.5f}};
    EXPECT_EQ(UIScaleCanvasScalerByScreenSize::ScaleFor(refs, 0.4f), 1.0f);
    EXPECT_EQ(UIScaleCanvasScalerByScreenSize::ScaleFor(refs, 0.5f), 0.9f);
    EXPECT_EQ(UIScaleCanvasScalerByScreenSize::ScaleFor(refs, 0.75f), 0.8f);
    UIScaleCanvasScalerByScreenSize scaler;
    scaler.scaleRefences = refs;
    engine::Screen::SetSize(540, 960);
    EXPECT_EQ(scaler.ScaleForScreen(), 0.9f);
}

TEST(UiScaleByScreenSizeTest, ItemTakesPositionFlagFromTheLastMatchAndKeepsLastPadding) {
    using QuillPackage::UI::UiScaleItemByScreenSize;
    std::vector<QuillPackage::UI::ItemScaleReference> refs{
        {0.5f, 0.9f, true, {1, 2}, 12},
        {0.6f, 0.8f, false, {3, 4}, 0},
    };
    auto r = UiScaleItemByScreenSize::ScaleFor(refs, 0.7f);
    EXPECT_EQ(r.scale, 0.8f);
    EXPECT_FALSE(r.updatePosition);
    EXPECT_EQ(r.topPadding, 12) << "the first match set it at once; the second has none";
    auto none = UiScaleItemByScreenSize::ScaleFor(refs, 0.1f);
    EXPECT_EQ(none.scale, 1.0f);
    EXPECT_FALSE(none.topPadding.has_value());
}

} // namespace
