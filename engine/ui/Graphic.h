#pragma once
// Things a canvas draws: images and texts. A graphic is also what pointer hit tests find; an
// element with `raycastTarget` set blocks the pointer for everything below it.

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/Painter2D.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

class Sprite;
class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    RectTransform* GetRectTransform() const;
    // The colour a button's transition lays over `color` (white when nothing does).
    Color GetTint() const { return tint_; }
    void SetTint(const Color& tint) { tint_ = tint; }
    // The drawn colour: colour times tint, with the canvas groups' alpha folded in.
    Color DrawColor(float groupAlpha) const;

    virtual void Draw(Painter2D& painter, const Rect& screenRect, float groupAlpha) const = 0;

private:
    Color tint_ = Color::White();
};

class Image : public Graphic {
    LF_COMPONENT(Image)
public:
    const Sprite* sprite = nullptr; // none: a plain (optionally rounded) rectangle
    bool greyscale = false;         // the look of something unavailable
    float cornerRadius = 0;         // layout units; only for plain rectangles
    ImageFill::Method fillMethod = ImageFill::Method::None;
    int fillOrigin = 0;
    float fillAmount = 1; // 0..1
    bool fillClockwise = true;
    bool preserveAspect = false; // fit the sprite's proportions inside the rectangle

    ImageFill Fill() const { return {fillMethod, fillOrigin, Mathf::Clamp01(fillAmount), fillClockwise}; }
    void Draw(Painter2D& painter, const Rect& screenRect, float groupAlpha) const override;
};

class Text : public Graphic, public ILayoutElement {
    LF_COMPONENT(Text)
public:
    // Text never draws smaller than this many pixels, however small the window: a layout made
    // for a phone scaled down to 320 x 480 would otherwise write 7-pixel letters.
    static constexpr float MIN_PIXEL_SIZE = 12;

    std::string text;
    float fontSize = 40; // layout units
    TextAlign alignment = TextAlign::UpperLeft;
    bool wrap = true;

    void Draw(Painter2D& painter, const Rect& screenRect, float groupAlpha) const override;
    // Unwrapped width; height at the current width when wrapping.
    float MinSize(RectAxis) const override { return 0; }
    float PreferredSize(RectAxis axis) const override;
    float FlexibleSize(RectAxis) const override { return -1; }
};

} // namespace engine
