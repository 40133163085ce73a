/*
 * Draws images and texts through a Painter2D and measures text for the layout. Both Draw methods
 * work out the final colour first, give up when it is fully transparent, and convert layout units
 * to pixels with the element's own scale. Text::PreferredSize goes the other way: it measures in
 * canvas pixels and divides the result back into layout units.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

RectTransform* Graphic::GetRectTransform() const {
    return HasGameObject() ? GetGameObject().GetComponent<RectTransform>() : nullptr;
}

Color Graphic::DrawColor(float groupAlpha) const {
    // Alphas multiply: 0.8 with a tint of 0.5 in a group at 0.5 draws at 0.2.
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * groupAlpha};
}

namespace {

// Layout units to pixels for this element (the canvas scale times any scale tween on the way).
float PixelsPerUnit(const Graphic& g) {
    Vector3 s = g.GetTransform().GetLossyScale();
    // Only the vertical scale counts; a zero scale falls back to 1.
    return s.y != 0 ? s.y : 1;
}

Painter2D& Measurer(const Component& c) {
    // Stands in when there is no object, app, UI system or measurer, so callers get a usable
    // painter without a check.
    static NullPainter2D fallback;
    App* app = c.HasGameObject() ? c.GetGameObject().GetApp() : nullptr;
    UiSystem* ui = app ? app->GetService<UiSystem>() : nullptr;
    Painter2D* p = ui ? ui->TextMeasurer() : nullptr;
    return p ? *p : fallback;
}

} // namespace

void Image::Draw(Painter2D& painter, const Rect& screenRect, float groupAlpha) const {
    Color c = DrawColor(groupAlpha);
    if (c.a <= 0) {
        return;
    }
    Rect r = screenRect;
    if (preserveAspect && sprite) {
        App* app = GetGameObject().GetApp();
        UiSystem* ui = app ? app->GetService<UiSystem>() : nullptr;
        Vector2 native = ui ? ui->SpriteSize(sprite) : Vector2{0, 0};
        // Shrinks one side and centres the result. A 200 x 100 sprite in a 300 x 100 rectangle
        // becomes 200 wide and moves right by 50. Sizes that are not positive are skipped because
        // the code divides by them.
        if (native.x > 0 && native.y > 0 && r.width > 0 && r.height > 0) {
            float aspect = native.x / native.y;
            if (r.width / r.height > aspect) {
                float w = r.height * aspect;
                r.x += (r.width - w) * 0.5f;
                r.width = w;
            } else {
                float h = r.width / aspect;
                r.y += (r.height - h) * 0.5f;
                r.height = h;
            }
        }
    }
    // A fill or greyscale needs DrawSprite even without a sprite; cornerRadius has no effect
    // there.
    if (!sprite && fillMethod == ImageFill::Method::None && !greyscale) {
        painter.FillRect(r, c, cornerRadius * PixelsPerUnit(*this));
        return;
    }
    painter.DrawSprite(r, sprite, c, Fill(), greyscale);
}

void Text::Draw(Painter2D& painter, const Rect& screenRect, float groupAlpha) const {
    Color c = DrawColor(groupAlpha);
    if (c.a <= 0 || text.empty()) {
        return;
    }
    painter.DrawText(screenRect, text, std::max(MIN_PIXEL_SIZE, fontSize * PixelsPerUnit(*this)), c,
                     alignment, wrap);
}

float Text::PreferredSize(RectAxis axis) const {
    // Measured at the canvas's pixel size, so a real font's hinting is honoured; a passing scale
    // tween must not move the layout.
    RectTransform* self = GetRectTransform();
    Canvas* canvas = self ? self->GetCanvas() : nullptr;
    float ppu = canvas ? canvas->ScaleFactor() : 1;
    Painter2D& m = Measurer(*this);
    if (axis == RectAxis::Horizontal) {
        return m.MeasureText(text, std::max(MIN_PIXEL_SIZE, fontSize * ppu)).x / ppu;
    }
    // Stays -1, meaning no wrap width, when wrapping is off. Otherwise the height depends on the
    // current width, which must be set beforehand.
    float wrapWidth = -1;
    if (wrap) {
        if (self) {
            wrapWidth = self->GetWidth() * ppu;
        }
    }
    // At a scale of 0.2, a font size of 40 is measured at 12 pixels, not 8, and a height of 24
    // pixels returns as 120 units.
    return m.MeasureText(text, std::max(MIN_PIXEL_SIZE, fontSize * ppu), wrapWidth).y / ppu;
}

} // namespace engine
