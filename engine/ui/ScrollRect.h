#pragma once
// A scroll view: a content rectangle (a child of the viewport) moved by dragging inside the
// viewport, or by a mouse wheel over it. Movement runs on real time, so lists scroll while the game is
// paused.
//
// Normalised positions run 0..1: horizontally 0 shows the content's left end, vertically 0
// shows its bottom end and 1 its top.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
    LF_COMPONENT(ScrollRect)
public:
    enum class MovementType {
        Unrestricted, // the content goes anywhere
        Elastic,      // it may be pulled past its ends and springs back
        Clamped,      // it stops at its ends
    };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport; // none: this element's own rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f; // seconds the spring takes to bring the content back
    bool inertia = true;
    float decelerationRate = 0.135f; // the share of the speed left after one second
    float scrollSensitivity = 60;    // layout units the content moves per wheel notch
    Event<Vector2> onValueChanged;   // the normalised position, after every move

    Vector2 GetNormalizedPosition() const;
    void SetNormalizedPosition(const Vector2& position);
    float GetHorizontalNormalizedPosition() const { return GetNormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(RectAxis::Horizontal, value); }
    float GetVerticalNormalizedPosition() const { return GetNormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(RectAxis::Vertical, value); }
    Vector2 GetVelocity() const { return velocity_; }
    void SetVelocity(const Vector2& v) { velocity_ = v; }
    void StopMovement() { velocity_ = {0, 0}; }
    bool IsDragging() const { return dragging_; }

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    // A wheel moves the content at once and never past its ends, whatever the movement type.
    void OnScroll(PointerEventData& e) override;
    void LateUpdate() override;
    void OnDisable() override;

    // Moves the content by one frame of inertia and spring; LateUpdate runs it every frame.
    void StepMovement(float deltaTime);

private:
    struct Bounds {
        Vector2 min{0, 0}, max{0, 0};
        Vector2 Size() const { return max - min; }
    };
    RectTransform* View() const;
    Bounds ViewBounds() const;
    Bounds ContentBounds() const; // in viewport space, grown to the viewport's size when smaller
    // How far the content must move, after `delta`, to come back inside its limits.
    Vector2 CalculateOffset(const Vector2& delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedPosition(RectAxis axis, float value);

    Vector2 velocity_{0, 0};
    bool dragging_ = false;
    Vector2 pointerStartLocal_{0, 0};
    Vector2 contentStartPosition_{0, 0};
    Vector2 previousPosition_{0, 0};
};

} // namespace engine
