#include <memory>

#include "UiTestSupport.h"
#include "engine/ui/Mask.h"

using namespace engine;
using namespace uitest;

namespace {

class CanvasTest : public UiTest {
protected:
    // The painter is new on each call, so the result holds one draw pass and nothing from earlier
    // ones. It is returned by value because the painter dies with the function.
    std::vector<RecordingPainter::Call> Drawn() {
        RecordingPainter painter;
        Ui().Draw(painter);
        return painter.calls;
    }
};

// Lends the app a painter that the test can read afterwards. Unlike the one in Drawn(), this
// painter lives across frames, so a call made in an unexpected frame would still be in the list at
// the next check.
class TestPainterProvider final : public UiPainterProvider {
public:
    Painter2D* UiPainter() override { return &painter; }
    RecordingPainter painter;
};

TEST_F(CanvasTest, ScalerFitsTheReferenceResolutionToTheScreen) {
    struct Case {
        int width, height;
        float match;
        float scale;
    };
    const Case cases[] = {
        {1080, 1920, 0, 1},       {540, 960, 0, 0.5f},      {1080, 2400, 0, 1},       {1080, 2400, 1, 1.25f},
        {1920, 1080, 0, 1.7778f}, {1920, 1080, 1, 0.5625f}, {1920, 1080, 0.5f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " match " << c.match);
        Screen::SetSize(c.width, c.height);
        RectTransform& rt = MakeCanvas("ui");
        rt.GetGameObject().GetComponent<CanvasScaler>()->matchWidthOrHeight = c.match;
        Canvas& canvas = *rt.GetGameObject().GetComponent<Canvas>();
        EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-3);
        EXPECT_NEAR(rt.GetWidth(), static_cast<float>(c.width) / c.scale, 0.5f);
        ExpectRectNear(rt.GetScreenRect(), {0, 0, static_cast<float>(c.width), static_cast<float>(c.height)},
                       0.05f);
        rt.GetGameObject().SetActive(false);
    }
}

TEST_F(CanvasTest, AnExpandingScalerKeepsTheWholeReferenceOnScreen) {
    struct Case {
        int width, height;
        float scale;
    };
    // Portrait, a taller phone, landscape, a small window: the smaller ratio wins each time.
    const Case cases[] = {{1080, 1920, 1}, {1080, 2400, 1}, {1920, 1080, 0.5625f}, {540, 1200, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        Screen::SetSize(c.width, c.height);
        RectTransform& rt = MakeCanvas("ui");
        rt.GetGameObject().GetComponent<CanvasScaler>()->screenMatchMode =
            CanvasScaler::ScreenMatchMode::Expand;
        EXPECT_NEAR(rt.GetGameObject().GetComponent<Canvas>()->ScaleFactor(), c.scale, 1e-3);
        EXPECT_GE(rt.GetWidth() + 0.5f, 1080);
        EXPECT_GE(rt.GetHeight() + 0.5f, 1920);
        rt.GetGameObject().SetActive(false);
    }
}

TEST_F(CanvasTest, FillAndNestedGroupAlphaReachThePainter) {
    RectTransform& canvas = MakeCanvas("hud");
    RectTransform& panel = MakeBox(canvas, "panel", {0, 0, 1080, 400});
    panel.GetGameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    RectTransform& bar = MakeBox(panel, "bar", {40, 40, 500, 60});
    // A second group inside the panel's group: the two alphas multiply with each other and with
    // the image's own alpha, they don't replace one another.
    bar.GetGameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    Image& fill = bar.GetGameObject().AddComponent<Image>();
    fill.color = Color{1, 0, 0, 0.8f};
    fill.fillMethod = ImageFill::Method::Radial360;
    fill.fillOrigin = 2;
    fill.fillAmount = 0.25f;
    fill.fillClockwise = false;
    fill.greyscale = true;
    RectTransform& loud = MakeBox(panel, "loud", {600, 40, 100, 100});
    loud.GetGameObject().AddComponent<CanvasGroup>().ignoreParentGroups = true;
    loud.GetGameObject().AddComponent<Image>();

    auto calls = Drawn();
    ASSERT_EQ(calls.size(), 2u);
    // Neither image is given a sprite in this test, yet the one with a partial fill and greyscale
    // is recorded as "sprite" and the plain one as "rect".
    EXPECT_EQ(calls[0].kind, "sprite");
    EXPECT_NEAR(calls[0].color.a, 0.2f, 1e-5) << "0.8 x 0.5 x 0.5";
    EXPECT_EQ(calls[0].fill.method, ImageFill::Method::Radial360);
    EXPECT_EQ(calls[0].fill.origin, 2);
    EXPECT_FLOAT_EQ(calls[0].fill.amount, 0.25f);
    EXPECT_FALSE(calls[0].fill.clockwise);
    EXPECT_TRUE(calls[0].greyscale);
    ExpectRectNear(calls[0].rect, {40, 40, 500, 60});
    EXPECT_EQ(calls[1].kind, "rect");
    EXPECT_FLOAT_EQ(calls[1].color.a, 1.0f) << "a group ignoring its parents";

    // Zero on the outer group brings the bar's product to 0 and drops its call. The call that
    // remains is "loud", whose group ignores the panel.
    panel.GetGameObject().GetComponent<CanvasGroup>()->alpha = 0;
    calls = Drawn();
    ASSERT_EQ(calls.size(), 1u) << "fully transparent graphics are not sent";
}

TEST_F(CanvasTest, LayersDrawInSortOrderThenHierarchyWithMasksAsClips) {
    // Created first but sorted higher, so creation order alone would give the wrong result here.
    RectTransform& top = MakeCanvas("top", 2);
    RectTransform& bottom = MakeCanvas("bottom", 0);
    MakeImage(top, "topImage", {0, 0, 10, 10}).color = Color::Blue();
    RectTransform& list = MakeBox(bottom, "list", {0, 0, 500, 500});
    // The mask still clips its children, but its own image must not appear. With the graphic shown
    // there would be a second "rect" between push and pop.
    list.GetGameObject().AddComponent<Mask>().showMaskGraphic = false;
    list.GetGameObject().AddComponent<Image>();
    MakeImage(list, "first", {0, 0, 10, 10}).color = Color::Red();
    Text& label = MakeBox(list, "label", {0, 0, 300, 60}).GetGameObject().AddComponent<Text>();
    label.text = "LEVEL 3";
    label.fontSize = 48;
    MakeImage(list, "hidden", {0, 0, 10, 10}).GetGameObject().SetActive(false);
    RectTransform& nested = MakeBox(bottom, "nested", {0, 0, 10, 10});
    // A canvas inside "bottom" that overrides sorting leaves its parent's place in the order. With
    // 5 it is drawn after "top" at 2, although its parent canvas sits at 0.
    Canvas& sortedAbove = nested.GetGameObject().AddComponent<Canvas>();
    sortedAbove.overrideSorting = true;
    sortedAbove.sortingOrder = 5;
    MakeImage(nested, "nestedImage", {0, 0, 10, 10}).color = Color::Green();

    std::vector<std::string> kinds;
    for (const auto& c : Drawn()) {
        // Text is recorded by its string, so the expected list also shows where the label falls
        // between the clip calls.
        kinds.push_back(c.kind == "text" ? c.text : c.kind);
    }
    // Read in order: the mask's clip, the red image, the label, the end of the clip, then blue
    // from "top" and green from "nested". The inactive "hidden" image adds no call.
    EXPECT_EQ(kinds, (std::vector<std::string>{"push", "rect", "LEVEL 3", "pop", "rect", "rect"}));
    auto calls = Drawn();
    ExpectRectNear(calls[0].rect, {0, 0, 500, 500});
    EXPECT_EQ(calls[1].color, Color::Red());
    EXPECT_FLOAT_EQ(calls[2].pixelSize, 48);
    EXPECT_EQ(calls[4].color, Color::Blue());
    EXPECT_EQ(calls[5].color, Color::Green());
}

TEST_F(CanvasTest, DrawPhaseUsesTheProvidersPainterAndNothingIsDrawnHeadless) {
    RectTransform& canvas = MakeCanvas("hud");
    MakeImage(canvas, "image", {0, 0, 10, 10});
    // A drawn frame with no provider registered has to pass without a painter to call.
    app.Step(true);
    // The app takes ownership, so the test keeps a reference to look into the painter. The
    // downcast is valid because the service registered under the interface is the very object
    // created here.
    auto& provider = static_cast<TestPainterProvider&>(
        app.AddService<UiPainterProvider>(std::make_unique<TestPainterProvider>()));
    app.Step(true);
    EXPECT_TRUE(provider.painter.calls.empty()) << "headless: the draw phase does not run";
    app.SetHeadless(false);
    app.Step(false);
    EXPECT_TRUE(provider.painter.calls.empty()) << "a frame that is not drawn";
    app.Step(true);
    EXPECT_EQ(provider.painter.calls.size(), 1u);
}

TEST_F(CanvasTest, ButtonTintsItsTargetForPressedAndDisabled) {
    RectTransform& canvas = MakeCanvas("hud");
    Button& b = MakeButton(canvas, "b", {0, 0, 100, 100});
    Graphic& g = *b.targetGraphic;
    // The tint is brought up to date before the first check, which reads the graphic without
    // drawing.
    Ui().UpdateCanvases();
    EXPECT_EQ(g.GetTint(), b.colors.normalColor);
    Events().Process({PointerEvent::Type::Down, 1, {50, 50}});
    EXPECT_EQ(g.GetTint(), b.colors.pressedColor);
    // Released before disabling, so the last check sees the disabled colour on a button that is no
    // longer held.
    Events().Process({PointerEvent::Type::Up, 1, {50, 50}});
    b.interactable = false;
    auto calls = Drawn();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].color, b.colors.disabledColor);
}

} // namespace
