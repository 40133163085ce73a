#include "battle/BattleCameraFraming.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace lanefront {

namespace {
// Each side is clamped on its own, because two negative sides would multiply to a positive area:
// -2 by -3 must count as 0, not 6.
float Area(const engine::Rect& r) {
    return std::max(0.0f, r.width) * std::max(0.0f, r.height);
}

engine::Rect Intersect(const engine::Rect& a, const engine::Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
} // namespace

// Covers are cut one after another out of what the earlier ones left. On a 1000 x 2000 screen a
// hand of {0, 0, 1000, 500} leaves {0, 500, 1000, 1500}; a bar of {0, 1900, 1000, 100} then leaves
// {0, 500, 1000, 1400}.
engine::Rect BattleCameraFraming::FreeAreaOf(const engine::Rect& screen,
                                             const std::vector<engine::Rect>& covers) {
    engine::Rect free = screen;
    for (const engine::Rect& c : covers) {
        if (Area(Intersect(c, free)) <= 0) {
            continue;
        }
        float left = free.x, bottom = free.y, right = free.x + free.width, top = free.y + free.height;
        const engine::Rect parts[] = {
            {left, bottom, free.width, c.y - bottom},                      // below it
            {left, c.y + c.height, free.width, top - (c.y + c.height)},    // above it
            {left, bottom, c.x - left, free.height},                       // left of it
            {c.x + c.width, bottom, right - (c.x + c.width), free.height}, // right of it
        };
        const engine::Rect* best = &parts[0];
        for (const engine::Rect& p : parts) {
            if (Area(p) > Area(*best)) {
                best = &p;
            }
        }
        // A cover that swallows the whole free area leaves four empty parts, some with negative
        // sides; the intersection turns that into a zero-sized rectangle, and later covers are
        // skipped.
        free = Intersect(free, *best);
    }
    return free;
}

void BattleCameraFraming::Awake() {
    camera_ = GetGameObject().GetComponent<engine::Camera>();
    // Apply adds its shift to this stored position, not to the current one, so repeated frames
    // don't add up to a drift.
    authoredPosition_ = GetTransform().GetPosition();
}

void BattleCameraFraming::LateUpdate() {
    InputsKey(key_);
    if (key_ != lastKey_) {
        Apply();
    }
}

namespace {
std::uint64_t Bits(float f) {
    return std::bit_cast<std::uint32_t>(f);
}
std::uint64_t Bits(const void* p) {
    return reinterpret_cast<std::uintptr_t>(p);
}
} // namespace

void BattleCameraFraming::InputsKey(std::vector<std::uint64_t>& out) const {
    // A fixed number of numbers per cover, point and label (zeros for what is missing), written
    // in place: the key is taken every frame, and growing it number by number cost more than
    // reading what goes into it.
    constexpr size_t HEADER = 14, PER_COVER = 4, PER_POINT = 2, PER_LABEL = 8;
    out.resize(HEADER + covers.size() * PER_COVER + framedPoints.size() * PER_POINT +
               labels.size() * PER_LABEL);
    std::uint64_t* at = out.data();
    *at++ = static_cast<std::uint64_t>(engine::Screen::Width());
    *at++ = static_cast<std::uint64_t>(engine::Screen::Height());
    *at++ = Bits(camera_);
    *at++ = camera_ && camera_->orthographic ? 1 : 0;
    *at++ = camera_ ? Bits(camera_->orthographicSize) : 0;
    // The camera's own pose: somebody else may turn or move it.
    *at++ = GetTransform().HierarchyChangeStamp();
    for (float f : {halfWidth, halfLength, height, marginFraction, zoomExtra}) {
        *at++ = Bits(f);
    }
    *at++ = covers.size();
    *at++ = framedPoints.size();
    *at++ = labels.size();
    for (const engine::Ref<engine::RectTransform>& c : covers) {
        const engine::RectTransform* r = c.Get();
        *at++ = Bits(r);
        *at++ = r && r->GetGameObject().ActiveInHierarchy() ? 1 : 0;
        *at++ = r ? r->GetTransform().HierarchyChangeStamp() : 0;
        *at++ = r ? r->LayoutStamp() : 0;
    }
    for (const engine::Ref<engine::Transform>& t : framedPoints) {
        *at++ = Bits(t.Get());
        *at++ = t ? t->HierarchyChangeStamp() : 0;
    }
    for (const FramedLabel& l : labels) {
        *at++ = Bits(l.label.Get());
        *at++ = Bits(l.anchor.Get());
        for (int i = 0; i < 3; ++i) {
            *at++ = Bits(l.offset[i]);
        }
        *at++ = l.label ? l.label->GetTransform().HierarchyChangeStamp() : 0;
        *at++ = l.label ? l.label->LayoutStamp() : 0;
        *at++ = l.anchor ? l.anchor->HierarchyChangeStamp() : 0;
    }
    assert(at == out.data() + out.size());
}

std::vector<engine::Vector3> BattleCameraFraming::FramedWorldPoints() const {
    std::vector<engine::Vector3> out;
    for (const engine::Ref<engine::Transform>& t : framedPoints) {
        if (!t) {
            continue;
        }
        engine::Vector3 p = t->GetPosition();
        for (float x : {-halfLength, halfLength}) {
            for (float z : {-halfWidth, halfWidth}) {
                for (float y : {0.0f, height}) {
                    out.push_back(p + engine::Vector3{x, y, z});
                }
            }
        }
    }
    return out;
}

void BattleCameraFraming::Apply() {
    Fit();
    // What the fit left behind (its own writes to the camera and the labels included) is what
    // the next frame compares with.
    InputsKey(lastKey_);
}

void BattleCameraFraming::Fit() {
    if (!camera_ || !camera_->orthographic) {
        return;
    }
    const auto screenW = static_cast<float>(engine::Screen::Width());
    const auto screenH = static_cast<float>(engine::Screen::Height());
    std::vector<engine::Rect> coverRects;
    for (const engine::Ref<engine::RectTransform>& c : covers) {
        if (c && c->GetGameObject().ActiveInHierarchy()) {
            coverRects.push_back(c->GetScreenRect());
        }
    }
    freeArea_ = FreeAreaOf({0, 0, screenW, screenH}, coverRects);
    float margin = marginFraction * std::min(freeArea_.width, freeArea_.height);
    engine::Rect target{freeArea_.x + margin, freeArea_.y + margin,
                        std::max(1.0f, freeArea_.width - 2 * margin),
                        std::max(1.0f, freeArea_.height - 2 * margin)};

    // The framed points across and up the view, from the authored position.
    const engine::Quaternion rotation = GetTransform().GetRotation();
    const engine::Vector3 right = rotation * engine::Vector3{1, 0, 0};
    const engine::Vector3 up = rotation * engine::Vector3{0, 1, 0};
    float r0 = std::numeric_limits<float>::max(), r1 = -r0, u0 = r0, u1 = -r0;
    std::vector<engine::Vector3> points = FramedWorldPoints();
    if (points.empty()) {
        return;
    }
    for (const engine::Vector3& p : points) {
        float r = glm::dot(p - authoredPosition_, right), u = glm::dot(p - authoredPosition_, up);
        r0 = std::min(r0, r);
        r1 = std::max(r1, r);
        u0 = std::min(u0, u);
        u1 = std::max(u1, u);
    }
    // Pixels per world unit: the tighter of the two directions.
    float k = std::min(target.width / std::max(1e-3f, r1 - r0), target.height / std::max(1e-3f, u1 - u0));
    float fittedSize = screenH / (2 * k);
    engine::Vector2 centre = target.Center();
    float shiftRight = (r0 + r1) * 0.5f - (centre.x - screenW * 0.5f) / k;
    float shiftUp = (u0 + u1) * 0.5f - (centre.y - screenH * 0.5f) / k;
    camera_->orthographicSize = fittedSize + zoomExtra;
    GetTransform().SetPosition(authoredPosition_ + right * shiftRight + up * shiftUp);

    for (const FramedLabel& l : labels) {
        if (!l.label || !l.anchor) {
            continue;
        }
        engine::Vector3 screen = camera_->WorldToScreenPoint(l.anchor->GetPosition() + l.offset);
        engine::Canvas* canvas = l.label->GetGameObject().GetComponentInParent<engine::Canvas>();
        float scale = canvas ? canvas->ScaleFactor() : 1.0f;
        // A window too narrow for the label beside its base keeps it inside the free area.
        engine::Vector2 size = l.label->GetSize() * scale;
        engine::Vector2 pivot = l.label->GetPivot();
        float lo = freeArea_.x + size.x * pivot.x,
              hi = freeArea_.x + freeArea_.width - size.x * (1 - pivot.x);
        float x = lo <= hi ? std::clamp(screen.x, lo, hi) : freeArea_.Center().x;
        l.label->SetAnchors({0, 0}, {0, 0});
        l.label->SetAnchoredPosition({x / scale, screen.y / scale});
    }
}

} // namespace lanefront
