// The clouds of a scene change cover the screen UI too, whether or not a canvas existed when
// they came in.

#include <gtest/gtest.h>

#include "core/CloudsTransitionView.h"
#include "engine/render/Painter2DService.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace lanefront::testing {
namespace {

class RecordingProvider final : public engine::UiPainterProvider {
public:
    explicit RecordingProvider(engine::Painter2D& painter) : painter_(painter) {}
    engine::Painter2D* UiPainter() override { return &painter_; }

private:
    engine::Painter2D& painter_;
};

// Index of the first call painting `color`, or -1.
int FirstCallOfColor(const uitest::RecordingPainter& painter, const engine::Color& color) {
    for (size_t i = 0; i < painter.calls.size(); ++i) {
        const engine::Color& c = painter.calls[i].color;
        if (c.r == color.r && c.g == color.g && c.b == color.b) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

TEST(CloudsTransitionViewTest, TheCloudsPaintAfterTheScreenUi) {
    for (bool canvasFirst : {true, false}) {
        engine::App app;
        app.SetHeadless(false); // draw phases run, into the recording painter
        uitest::RecordingPainter painter;
        engine::Painter2DService::Get().SetPainter(&painter);
        app.AddService<engine::UiPainterProvider>(std::make_unique<RecordingProvider>(painter));
        // Without an animator the clouds cover the whole screen.
        engine::GameObject& clouds = app.CreateGameObject("Clouds");
        clouds.SetActive(false);
        clouds.AddComponent<CloudsTransitionView>();
        const engine::Color button{0.2f, 0.9f, 0.3f, 1};
        auto makeCanvas = [&] {
            engine::RectTransform& canvas = engine::CreateUiObject(app, "Canvas");
            canvas.GetGameObject().AddComponent<engine::Canvas>().sortingOrder = 5;
            canvas.GetGameObject().AddComponent<engine::CanvasScaler>();
            engine::RectTransform& rect = engine::CreateUiObject(app, "Button", &canvas);
            rect.SetSizeDelta({300, 120});
            rect.GetGameObject().AddComponent<engine::Image>().color = button;
        };
        if (canvasFirst) {
            makeCanvas();
            clouds.SetActive(true);
        } else {
            clouds.SetActive(true); // a fresh install's first change comes before any canvas
            makeCanvas();
        }
        app.Step(true);
        int ui = FirstCallOfColor(painter, button);
        int sky = FirstCallOfColor(painter, engine::Color{0.62f, 0.80f, 0.98f, 1});
        ASSERT_GE(ui, 0) << canvasFirst;
        ASSERT_GE(sky, 0) << canvasFirst;
        EXPECT_LT(ui, sky) << "canvas first: " << canvasFirst;
        engine::Painter2DService::Get().SetPainter(nullptr);
    }
}

} // namespace
} // namespace lanefront::testing
