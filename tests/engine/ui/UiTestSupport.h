/*
 * Turns drawing into a list of plain records and gives each test its own App, so UI layout, input
 * and painting can be checked by comparing values. The Make helpers build on each other: a box
 * gains an image, the image gains a button, and button clicks end up in one list. The screen size
 * is shared by the whole process, so the fixture sets it before each test and puts the default
 * back afterwards.
 */
#pragma once
// Shared pieces of the UI tests: a painter that records what it is asked to draw, and a
// fixture that builds canvases, boxes and buttons on a fresh App with a known screen size.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/platform/Screen.h"
#include "engine/render/Painter2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

using namespace engine;

class RecordingPainter final : public Painter2D {
public:
    // One flat record serves five kinds of call. Fields that a kind does not use keep their
    // defaults, so check `kind` before reading the others.
    struct Call {
        std::string kind; // "rect", "sprite", "text", "push", "pop"
        Rect rect;
        Color color;
        ImageFill fill;
        bool greyscale = false;
        std::string text;
        float pixelSize = 0;
        // Borrowed, not owned: the sprite must outlive any check that follows this pointer.
        const Sprite* sprite = nullptr;
    };
    std::vector<Call> calls;

    // The unnamed float is dropped, so recorded calls cannot tell two values of it apart.
    void FillRect(const Rect& r, const Color& c, float) override {
        calls.push_back({"rect", r, c, {}, false, {}, 0});
    }
    void DrawSprite(const Rect& r, const Sprite* s, const Color& c, const ImageFill& f, bool grey) override {
        calls.push_back({"sprite", r, c, f, grey, {}, 0, s});
    }
    // The text is copied because a string_view may point at storage that is gone by the time a
    // test reads the record.
    void DrawText(const Rect& r, std::string_view t, float size, const Color& c, TextAlign, bool) override {
        calls.push_back({"text", r, c, {}, false, std::string(t), size});
    }
    // Measuring is passed on to the null painter and leaves no entry in `calls`.
    Vector2 MeasureText(std::string_view t, float size, float wrap) const override {
        return measure.MeasureText(t, size, wrap);
    }
    // Pushes and pops share the list with the draws, so a draw's clip follows from its place
    // between them.
    void PushClipRect(const Rect& r) override { calls.push_back({"push", r, {}, {}, false, {}, 0}); }
    void PopClipRect() override { calls.push_back({"pop", {}, {}, {}, false, {}, 0}); }

private:
    NullPainter2D measure;
};

class UiTest : public ::testing::Test {
protected:
    // A derived fixture that overrides this must call it before building any UI.
    void SetUp() override { Screen::SetSize(1080, 1920); }
    void TearDown() override { Screen::SetSize(Screen::DEFAULT_WIDTH, Screen::DEFAULT_HEIGHT); }

    RectTransform& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        RectTransform& rt = CreateUiObject(app, name);
        rt.GetGameObject().AddComponent<Canvas>().sortingOrder = sortingOrder;
        rt.GetGameObject().AddComponent<CanvasScaler>();
        return rt;
    }
    // A box whose lower-left corner sits at (x, y) from its parent's lower-left corner.
    RectTransform& MakeBox(RectTransform& parent, const std::string& name, const Rect& r) {
        RectTransform& rt = CreateUiObject(app, name, &parent);
        // With both anchors on one point, the size delta is the full size of the box.
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetPivot({0, 0});
        rt.SetSizeDelta({r.width, r.height});
        rt.SetAnchoredPosition({r.x, r.y});
        return rt;
    }
    Image& MakeImage(RectTransform& parent, const std::string& name, const Rect& r) {
        return MakeBox(parent, name, r).GetGameObject().AddComponent<Image>();
    }
    // A button with an image, counting its clicks in `clicks[name]`.
    Button& MakeButton(RectTransform& parent, const std::string& name, const Rect& r) {
        Image& image = MakeImage(parent, name, r);
        Button& b = image.GetGameObject().AddComponent<Button>();
        b.targetGraphic = &image;
        // `name` is captured by value because the parameter is only a reference. Each click
        // appends an entry, so `clicked` keeps order and repeats.
        b.onClick.Subscribe([this, name] { clicked.push_back(name); });
        return b;
    }
    EventSystem& Events() { return *app.GetService<EventSystem>(); }
    UiSystem& Ui() { return *app.GetService<UiSystem>(); }
    static RectTransform& RectOf(Component& c) { return *c.GetGameObject().GetComponent<RectTransform>(); }

    App app;
    std::vector<std::string> clicked;
};

// The checks are non-fatal, so one failure still reports the other sides.
inline void ExpectRectNear(const Rect& a, const Rect& b, float eps = 0.01f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.width, b.width, eps);
    EXPECT_NEAR(a.height, b.height, eps);
}

} // namespace uitest
