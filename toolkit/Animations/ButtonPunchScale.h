#pragma once
// The feel of a button: it squeezes while held, and a tap punches it with a haptic pulse. The
// punch runs on real time, so buttons of a pause screen feel the same as any other.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Button;
class Transform;
} // namespace engine

namespace QuillPackage::Animations {

class AnimationCurves;

class ButtonPunchScale : public engine::Component,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler {
    LF_COMPONENT(ButtonPunchScale)
public:
    static constexpr float PUNCH_SPEED = 5;       // the punch lasts 1/5 s
    static constexpr float SQUEEZE_FACTOR = 1.2f; // a held button sits at punchAmount x this

    engine::Ref<engine::Button> myButton;
    engine::Vector3 ogScale{1, 1, 1};
    const AnimationCurves* animationCurves = nullptr;
    engine::Ref<engine::Transform> punchScaleThis;
    bool isButtonPressed = false;
    bool animationStillGoing = false;
    float punchAmount = 0.75f;

    ButtonPunchScale() = default;
    ButtonPunchScale(const ButtonPunchScale& other);
    void Start() override;
    void OnDestroy() override;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    // The click's punch (the button's click is bound to it when the component starts).
    void PunchScaleExternal();

private:
    engine::ListenerId clickListener_ = 0;
    engine::CoroutineHandle punch_;
};

} // namespace QuillPackage::Animations
