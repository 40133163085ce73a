#include "tutorials/FtuePointerJuice.h"

#include <cmath>

#include "engine/core/App.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace lanefront {

void FtuePointerJuice::Awake() {
    auto setSprite = [](engine::RectTransform* rect, const std::string& name) {
        engine::Image* image = rect ? rect->GetGameObject().GetComponent<engine::Image>() : nullptr;
        if (image && !name.empty()) {
            if (const engine::Sprite* sprite = engine::SpriteRegistry::Get().Find(name)) {
                image->sprite = sprite;
            }
        }
    };
    setSprite(hand.Get(), handSprite);
    setSprite(ring.Get(), ringSprite);
}

void FtuePointerJuice::OnEnable() {
    elapsed_ = 0;
}

void FtuePointerJuice::Update() {
    elapsed_ = elapsed_ + engine::App::Get().UnscaledDeltaTime();
    float phase = period > 0 ? elapsed_ / period : 0;
    // 0 at rest, 1 at the deepest point of the bob: a soft in-and-out.
    float wave = 0.5f - 0.5f * std::cos(phase * 2.0f * engine::Mathf::PI);
    if (engine::RectTransform* h = hand.Get()) {
        if (!hasRest_) {
            rest_ = h->GetAnchoredPosition();
            hasRest_ = true;
        }
        engine::Vector2 toward = direction;
        float length = std::sqrt(toward.x * toward.x + toward.y * toward.y);
        if (length > 0) {
            toward = toward / length;
        }
        h->SetAnchoredPosition(rest_ + toward * (amplitude * wave));
    }
    if (engine::RectTransform* r = ring.Get()) {
        float scale = 1.0f + (pulseScale - 1.0f) * wave;
        r->GetTransform().SetLocalScale({scale, scale, 1.0f});
    }
}

void FtueHighlightFrame::OnEnable() {
    elapsed_ = 0;
}

void FtueHighlightFrame::LateUpdate() {
    auto* self = GetGameObject().GetComponent<engine::RectTransform>();
    engine::RectTransform* over = target.Get();
    if (!self || !over) {
        return;
    }
    engine::RectTransform* parent = self->GetParentRect();
    engine::Canvas* canvas = self->GetCanvas();
    float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    if (scale <= 0) {
        scale = 1;
    }
    engine::Rect screen = over->GetScreenRect();
    engine::Vector2 local = screen.Center();
    if (parent) {
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, screen.Center(), local);
    }
    self->SetAnchoredPosition(local);
    self->SetSizeDelta({screen.width / scale + 2 * padding, screen.height / scale + 2 * padding});
    elapsed_ = elapsed_ + engine::App::Get().UnscaledDeltaTime();
    float phase = period > 0 ? elapsed_ / period : 0;
    float wave = 0.5f - 0.5f * std::cos(phase * 2.0f * engine::Mathf::PI);
    float pulse = 1.0f + (pulseScale - 1.0f) * wave;
    self->GetTransform().SetLocalScale({pulse, pulse, 1.0f});
}

} // namespace lanefront
