#pragma once
// The 2-D drawing surface that screen UI draws on. The window's backend implements it over the
// GPU; headless runs use NullPainter2D, which draws nothing but still measures text.
//
// Coordinates are screen pixels with the origin at the bottom-left corner and y up, the same
// convention as camera screen points and pointer positions.

#include <string_view>

#include "engine/math/Math.h"

namespace engine {

class Sprite;

struct Rect {
    float x = 0, y = 0, width = 0, height = 0; // x, y: the bottom-left corner
    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(const Vector2& p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// How much of an image is shown (a fill bar, a radial cooldown).
struct ImageFill {
    enum class Method { None, Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
    Method method = Method::None;
    int origin = 0;
    float amount = 1; // 0..1
    bool clockwise = true;
};

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Painter2D {
public:
    virtual ~Painter2D() = default;
    // A rectangle, optionally with rounded corners (radius in pixels).
    virtual void FillRect(const Rect& rect, const Color& color, float cornerRadius = 0) = 0;
    // A sprite stretched over the rectangle and tinted; a null sprite draws a plain rectangle.
    virtual void DrawSprite(const Rect& rect, const Sprite* sprite, const Color& tint, const ImageFill& fill = {},
                            bool greyscale = false) = 0;
    virtual void DrawText(const Rect& rect, std::string_view text, float pixelSize, const Color& color,
                          TextAlign align, bool wrap) = 0;
    virtual Vector2 MeasureText(std::string_view text, float pixelSize, float wrapWidth = -1) const = 0;
    // Everything drawn until the matching pop is cut to the rectangle (nested clips intersect).
    virtual void PushClipRect(const Rect& rect) = 0;
    virtual void PopClipRect() = 0;
};

class NullPainter2D final : public Painter2D {
public:
    void FillRect(const Rect&, const Color&, float) override {}
    void DrawSprite(const Rect&, const Sprite*, const Color&, const ImageFill&, bool) override {}
    void DrawText(const Rect&, std::string_view, float, const Color&, TextAlign, bool) override {}
    // Roughly the proportions of a sans-serif font, so that layout behaves headless.
    Vector2 MeasureText(std::string_view text, float pixelSize, float wrapWidth) const override;
    void PushClipRect(const Rect&) override {}
    void PopClipRect() override {}
};

} // namespace engine
