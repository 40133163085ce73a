#include "toolkit/Animations/ButtonPunchScale.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/Button.h"
#include "toolkit/Animations/AnimationCurves.h"
#include "toolkit/Animations/AnimationLibrary.h"

namespace QuillPackage::Animations {

ButtonPunchScale::ButtonPunchScale(const ButtonPunchScale& other)
    : Component(other), myButton(other.myButton), ogScale(other.ogScale),
      animationCurves(other.animationCurves), punchScaleThis(other.punchScaleThis),
      punchAmount(other.punchAmount) {}

void ButtonPunchScale::Start() {
    myButton = GetGameObject().GetComponent<engine::Button>();
    if (punchScaleThis) {
        ogScale = punchScaleThis->GetLocalScale();
    }
    if (engine::Button* button = myButton.Get()) {
        clickListener_ = button->onClick.Subscribe([this] { PunchScaleExternal(); });
    }
}

void ButtonPunchScale::OnDestroy() {
    if (engine::Button* button = myButton.Get(); button && clickListener_) {
        button->onClick.Unsubscribe(clickListener_);
    }
    clickListener_ = 0;
}

void ButtonPunchScale::OnPointerDown(engine::PointerEventData&) {
    engine::Button* button = myButton.Get();
    if (isButtonPressed || !button || !button->IsInteractable()) {
        return;
    }
    isButtonPressed = true;
    if (engine::Transform* target = punchScaleThis.Get()) {
        target->SetLocalScale(target->GetLocalScale() * (punchAmount * SQUEEZE_FACTOR));
    }
}

void ButtonPunchScale::OnPointerUp(engine::PointerEventData&) {
    if (animationStillGoing) {
        return; // the punch owns the scale until it ends
    }
    isButtonPressed = false;
    if (engine::Transform* target = punchScaleThis.Get()) {
        target->SetLocalScale(ogScale);
    }
}

void ButtonPunchScale::PunchScaleExternal() {
    isButtonPressed = true;
    animationStillGoing = true;
    engine::Transform* target = punchScaleThis.Get();
    if (!target) {
        return;
    }
    engine::Haptics::Get().Request();
    if (!IsActiveAndEnabled()) {
        // The tap closed the screen the button was on: nothing is left to punch.
        isButtonPressed = false;
        animationStillGoing = false;
        target->SetLocalScale(ogScale);
        return;
    }
    const engine::AnimationCurve* curve = animationCurves ? &animationCurves->punchScale : nullptr;
    if (punch_) {
        StopCoroutine(punch_);
        target->SetLocalScale(ogScale); // a tap during a punch punches from rest again
    }
    punch_ = StartCoroutine(AnimationLibrary::IE_PunchScaleObject(
        target, target->GetLocalScale() * punchAmount, PUNCH_SPEED, curve, [this] {
            isButtonPressed = false;
            animationStillGoing = false;
            punch_ = {};
            // The punch ends on its destination; the button rests at its own size again, or a
            // tapped button would stay shrunk until the next touch.
            if (engine::Transform* t = punchScaleThis.Get()) {
                t->SetLocalScale(ogScale);
            }
        }));
}

} // namespace QuillPackage::Animations
