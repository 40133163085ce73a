#pragma once
// Tappable controls. A control that cannot be used (not interactable itself, or under a canvas
// group that is not) still takes the pointer, so whatever lies below it stays untouched; it
// just does nothing and shows its disabled tint.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

struct ColorBlock {
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic; // the graphic that shows the state; none: no tint
    ColorBlock colors;
    // The control's own scale while pressed: every control shows a press, even one whose
    // target graphic is transparent (a card slot) or that has none.
    float pressedScale = 0.94f;

    // Interactable, enabled on an active object and not under a group that forbids it.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }
    // Lays the tint of the current state over the target graphic.
    void RefreshTint();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnDisable() override;

private:
    void SetPressed(bool pressed);

    bool pressed_ = false;
    Vector3 releasedScale_{1, 1, 1};
};

class Button : public Selectable, public IPointerClickHandler {
    LF_COMPONENT(Button)
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& e) override;
    // Clicks from code (the same rule as a tap: nothing when not interactable).
    void Press();
};

class Toggle : public Selectable, public IPointerClickHandler {
    LF_COMPONENT(Toggle)
public:
    Ref<Graphic> graphic; // the check mark: enabled while on
    Event<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    void OnPointerClick(PointerEventData& e) override;
    void Awake() override { Set(isOn_, false); }

private:
    void Set(bool on, bool notify);
    bool isOn_ = true;
};

} // namespace engine
