/*
 * Moves a content rectangle behind a view by changing its anchored position. ContentBounds and
 * ViewBounds express both in the view's local space, and CalculateOffset compares them to find the
 * shift that closes a gap at an edge; dragging, the wheel and free movement all build on it. A
 * drag places the content from its starting point while StepMovement, run each LateUpdate,
 * measures the velocity. After release the same step uses that velocity to glide or spring back.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

namespace {

// How far content pulled `overStretching` past its end shows: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) {
        return 0;
    }
    float sign = overStretching < 0 ? -1.0f : 1.0f;
    // The result approaches viewSize but never reaches it. A pull of 100 in a view of 500 gives (1
    // - 1 / 1.11) * 500, so about 50 units show.
    return (1 - (1 / ((std::abs(overStretching) * 0.55f / viewSize) + 1))) * viewSize * sign;
}

// A critically damped spring toward `target` (the usual game smoothing step).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // Keeps the division below away from zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x), which keeps the spring stable for long frames too.
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0) == (result > target)) {
        // The test holds when the result has passed the target on the side it was heading for; it
        // then stops exactly there.
        result = target;
        velocity = deltaTime > 0 ? (result - target) / deltaTime : 0;
    }
    return result;
}

} // namespace

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) {
        return v;
    }
    return GetComponent<RectTransform>();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    RectTransform* view = View();
    if (!view) {
        return {};
    }
    Rect r = view->GetRect();
    return {r.Min(), r.Max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* view = View();
    RectTransform* c = content.Get();
    if (!view || !c) {
        return {};
    }
    // Goes through world space, so scale or rotation between content and view is included; the
    // loop then takes the box around the four transformed corners.
    Matrix4 toView = glm::inverse(view->LocalToWorld()) * c->LocalToWorld();
    Rect r = c->GetRect();
    Bounds b;
    bool first = true;
    for (Vector2 corner : {r.Min(), Vector2{r.x, r.y + r.height}, r.Max(), Vector2{r.x + r.width, r.y}}) {
        Vector4 p = toView * Vector4(corner.x, corner.y, 0, 1);
        Vector2 q{p.x, p.y};
        b.min = first ? q : glm::min(b.min, q);
        b.max = first ? q : glm::max(b.max, q);
        first = false;
    }
    // Content smaller than the view behaves as if it filled the view around its pivot.
    Vector2 excess = ViewBounds().Size() - b.Size();
    Vector2 pivot = c->GetPivot();
    for (int a = 0; a < 2; ++a) {
        if (excess[a] > 0) {
            // Content of 300 with pivot 1 in a view of 500 has all 200 spare units added below its
            // minimum, so it rests against the top. With pivot 0.5 each side gets 100.
            b.min[a] -= excess[a] * pivot[a];
            b.max[a] += excess[a] * (1 - pivot[a]);
        }
    }
    return b;
}

Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
    Vector2 offset{0, 0};
    if (movementType == MovementType::Unrestricted) {
        return offset;
    }
    Bounds view = ViewBounds();
    Bounds c = ContentBounds();
    bool enabled[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
        if (!enabled[a]) {
            continue;
        }
        float lo = c.min[a] + delta[a];
        float hi = c.max[a] + delta[a];
        // Bounds are at least as large as the view, so a gap can open at one end only. For a view
        // from 0 to 500, a content minimum of 20 gives -20 and a content maximum of 480 gives +20.
        if (lo > view.min[a]) {
            offset[a] = view.min[a] - lo;
        } else if (hi < view.max[a]) {
            offset[a] = view.max[a] - hi;
        }
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (!c) {
        return;
    }
    Vector2 current = c->GetAnchoredPosition();
    // A disabled axis keeps its present value, whatever the caller worked out for it.
    if (!horizontal) {
        position.x = current.x;
    }
    if (!vertical) {
        position.y = current.y;
    }
    // Listeners hear of real moves only, not of each frame in which the content rests.
    if (position != current) {
        c->SetAnchoredPosition(position);
        onValueChanged.Invoke(GetNormalizedPosition());
    }
}

Vector2 ScrollRect::GetNormalizedPosition() const {
    Bounds view = ViewBounds();
    Bounds c = ContentBounds();
    Vector2 out{0, 0};
    for (int a = 0; a < 2; ++a) {
        float hidden = c.Size()[a] - view.Size()[a];
        if (hidden <= 0.001f) {
            // Nothing is hidden, so there is no range to divide by; the answer is 1 when the
            // content starts below the view's minimum and 0 otherwise.
            out[a] = view.min[a] > c.min[a] + 0.001f ? 1.0f : 0.0f;
        } else {
            // 0 shows the left or bottom end, 1 the right or top. Content from -300 to 700 in a
            // view from 0 to 500 hides 500 and gives 300 / 500 = 0.6.
            out[a] = (view.min[a] - c.min[a]) / hidden;
        }
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(const Vector2& position) {
    SetNormalizedPosition(RectAxis::Horizontal, position.x);
    SetNormalizedPosition(RectAxis::Vertical, position.y);
}

void ScrollRect::SetNormalizedPosition(RectAxis axis, float value) {
    RectTransform* c = content.Get();
    if (!c) {
        return;
    }
    int a = static_cast<int>(axis);
    Bounds view = ViewBounds();
    Bounds bounds = ContentBounds();
    float hidden = bounds.Size()[a] - view.Size()[a];
    // The inverse of GetNormalizedPosition: value 1 with 500 hidden puts the content's minimum 500
    // below the view's. The value is not clamped, and the axis moves even when scrolling along it
    // is disabled.
    float wantedMin = view.min[a] - value * hidden;
    Vector2 pos = c->GetAnchoredPosition();
    float shift = wantedMin - bounds.min[a];
    if (std::abs(shift) > 0.001f) {
        pos[a] += shift;
        c->SetAnchoredPosition(pos);
        onValueChanged.Invoke(GetNormalizedPosition());
    }
    // Otherwise a glide still under way would carry the content off the position just set.
    velocity_[a] = 0;
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* view = View();
    RectTransform* c = content.Get();
    // Leaving here keeps `dragging_` false, so the OnDrag calls that follow are ignored.
    if (!view || !c || !IsActiveAndEnabled()) {
        return;
    }
    // The layout may have grown the content since the last frame.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*c);
    velocity_ = {0, 0};
    // From where the finger went down, so the content follows it exactly past the drag threshold.
    pointerStartLocal_ = view->ScreenToLocalPoint(e.pressPosition);
    contentStartPosition_ = c->GetAnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* view = View();
    RectTransform* c = content.Get();
    if (!dragging_ || !view || !c) {
        return;
    }
    Vector2 pointerDelta = view->ScreenToLocalPoint(e.position) - pointerStartLocal_;
    // Measured from the start of the drag rather than added up event by event, so rubber-banding
    // and clamping do not build up errors.
    Vector2 position = contentStartPosition_ + pointerDelta;
    Vector2 offset = CalculateOffset(position - c->GetAnchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        Vector2 viewSize = ViewBounds().Size();
        for (int a = 0; a < 2; ++a) {
            if (offset[a] != 0) {
                // The content was just pulled back to the edge; this returns the damped part of
                // the pull. An offset of -100 in a view of 500 leaves it about 50 units past the
                // edge.
                position[a] -= RubberDelta(offset[a], viewSize[a]);
            }
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    // The velocity is kept, and the next StepMovement glides or springs on from it.
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    RectTransform* c = content.Get();
    if (!c || !IsActiveAndEnabled() || dragging_) {
        return;
    }
    LayoutRebuilder::ForceRebuildLayoutImmediate(*c);
    Vector2 delta = e.scrollDelta;
    // A vertical-only list takes a sideways wheel too, and the other way round.
    if (vertical && !horizontal) {
        delta = {0, std::abs(delta.y) >= std::abs(delta.x) ? delta.y : delta.x};
    } else if (horizontal && !vertical) {
        delta = {std::abs(delta.x) >= std::abs(delta.y) ? delta.x : delta.y, 0};
    }
    // Wheel up (away from the user) shows what is above: the content moves down.
    Vector2 move{horizontal ? delta.x * scrollSensitivity : 0, vertical ? -delta.y * scrollSensitivity : 0};
    // The wheel replaces any glide, and the correction below stops at the edges even in Elastic
    // mode.
    velocity_ = {0, 0};
    Vector2 position = c->GetAnchoredPosition() + move;
    position += CalculateOffset(position - c->GetAnchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnDisable() {
    // A drag cut short here must not go on, nor an old glide resume, once the component is enabled
    // again.
    dragging_ = false;
    velocity_ = {0, 0};
}

void ScrollRect::LateUpdate() {
    StepMovement(GetGameObject().GetApp()->UnscaledDeltaTime());
}

void ScrollRect::StepMovement(float dt) {
    RectTransform* c = content.Get();
    // Also protects the division by `dt` in the velocity measurement.
    if (!c || dt <= 0) {
        return;
    }
    Vector2 offset = CalculateOffset({0, 0});
    Vector2 position = c->GetAnchoredPosition();
    if (!dragging_ && (offset != Vector2{0, 0} || velocity_ != Vector2{0, 0})) {
        for (int a = 0; a < 2; ++a) {
            // Past an edge the spring takes precedence over inertia and starts with the velocity
            // left by the drag or glide. Speeds below 1 unit per second are dropped so that the
            // motion ends.
            if (movementType == MovementType::Elastic && offset[a] != 0) {
                float speed = velocity_[a];
                position[a] = SmoothDamp(position[a], position[a] + offset[a], speed, elasticity, dt);
                velocity_[a] = std::abs(speed) < 1 ? 0 : speed;
            } else if (inertia) {
                // The rate is the share of speed left after one second, independent of frame
                // length: a rate of 0.25 over half a second halves the velocity.
                velocity_[a] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity_[a]) < 1) {
                    velocity_[a] = 0;
                }
                position[a] += velocity_[a] * dt;
            } else {
                velocity_[a] = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            position += CalculateOffset(position - c->GetAnchoredPosition());
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia) {
        Vector2 newVelocity = (c->GetAnchoredPosition() - previousPosition_) / dt;
        // Blends over several frames so that one uneven pointer step does not decide the throw. A
        // 0.016 second frame contributes 16 percent, and frames of 0.1 seconds or more replace the
        // old value.
        velocity_ = glm::mix(velocity_, newVelocity, std::min(1.0f, dt * 10));
    }
    // Recorded outside drags too, so the first dragged frame is compared with the frame just
    // before it.
    previousPosition_ = c->GetAnchoredPosition();
}

} // namespace engine
