/*
 * Turns pointer events into a control's pressed look, clicks and toggling. Down, up and disable
 * all pass through SetPressed, which moves scale, flag and tint together. Clicks check
 * IsInteractable afresh, so a control disabled mid-press does not fire.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && ResolveCanvasGroups(GetGameObject()).interactable;
}

void Selectable::RefreshTint() {
    Graphic* g = targetGraphic.Get();
    if (!g) {
        return;
    }
    if (!IsInteractable()) {
        g->SetTint(colors.disabledColor);
    } else if (pressed_) {
        g->SetTint(colors.pressedColor);
    } else {
        g->SetTint(colors.normalColor);
    }
}

void Selectable::SetPressed(bool pressed) {
    Transform& t = GetTransform();
    // Acts only on a change: a repeated press would save the shrunken scale as the released one
    // (1, 0.94, then 0.8836).
    if (pressed && !pressed_) {
        releasedScale_ = t.GetLocalScale();
        t.SetLocalScale(releasedScale_ * pressedScale);
    } else if (!pressed && pressed_) {
        t.SetLocalScale(releasedScale_);
    }
    pressed_ = pressed;
    RefreshTint();
}

void Selectable::OnPointerDown(PointerEventData&) {
    SetPressed(IsInteractable());
}

void Selectable::OnPointerUp(PointerEventData&) {
    SetPressed(false);
}

void Selectable::OnDisable() {
    SetPressed(false);
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Press() {
    if (IsInteractable()) {
        onClick.Invoke();
    }
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) {
        SetIsOn(!isOn_);
    }
}

void Toggle::Set(bool on, bool notify) {
    bool changed = on != isOn_;
    // Stored before the event fires, so listeners calling IsOn() read the new value.
    isOn_ = on;
    if (Graphic* g = graphic.Get()) {
        // Runs even without a change: Awake relies on it to match the graphic to isOn_.
        g->SetEnabled(on);
    }
    if (changed && notify) {
        onValueChanged.Invoke(on);
    }
}

} // namespace engine
