// The tween shortcuts on UI and render components. They live apart from Tween.cpp so that the
// tween core needs no UI or render header.

#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Tween Tween::FillAmount(Image& image, float target, float duration) {
    Image* i = &image;
    return To([i] { return i->fillAmount; }, [i](float v) { i->fillAmount = v; }, target, duration, i);
}

Tween Tween::OrthoSize(Camera& camera, float target, float duration) {
    Camera* c = &camera;
    return To([c] { return c->orthographicSize; }, [c](float v) { c->orthographicSize = v; }, target,
              duration, c);
}

Tween Tween::Fade(CanvasGroup& group, float targetAlpha, float duration) {
    CanvasGroup* g = &group;
    return To([g] { return g->alpha; }, [g](float v) { g->alpha = v; }, targetAlpha, duration, g);
}

Tween Tween::ColorTo(Graphic& graphic, const Color& target, float duration) {
    Graphic* g = &graphic;
    return To([g] { return g->color; }, [g](Color v) { g->color = v; }, target, duration, g);
}

Tween Tween::AnchorPos(RectTransform& rect, const Vector2& target, float duration) {
    RectTransform* r = &rect;
    return To([r] { return r->GetAnchoredPosition(); }, [r](Vector2 v) { r->SetAnchoredPosition(v); }, target,
              duration, r);
}

} // namespace engine
