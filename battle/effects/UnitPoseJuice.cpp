#include "battle/effects/UnitPoseJuice.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "battle/units/UnitPresentationHandlers.h"
#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"

namespace lanefront {

namespace {
bool IsZeroTurn(float degrees) {
    return std::bit_cast<std::uint32_t>(degrees) == 0;
}

// Quaternions::Euler(lean, 0, sway), factor by factor in its order. A pose turns about one axis
// at a time, so at least two of the three factors are the turn of zero degrees, which cost their
// trigonometry (and the first product, when the lean is zero too) every frame only to give the
// same numbers: those are kept from the first call.
engine::Quaternion PoseRotation(float lean, float sway) {
    using engine::Quaternions::AngleAxis;
    static const engine::Quaternion noneUp = AngleAxis(0, engine::Vectors::Up);
    static const engine::Quaternion noneUpRight = noneUp * AngleAxis(0, engine::Vectors::Right);
    static const engine::Quaternion noneForward = AngleAxis(0, engine::Vectors::Forward);
    engine::Quaternion upRight =
        IsZeroTurn(lean) ? noneUpRight : noneUp * AngleAxis(lean, engine::Vectors::Right);
    return upRight * (IsZeroTurn(sway) ? noneForward : AngleAxis(sway, engine::Vectors::Forward));
}
} // namespace

void UnitPoseJuice::Start() {
    if (body) {
        bodyRest_ = body->GetLocalPosition();
    }
    if (weapon) {
        weaponRest_ = weapon->GetLocalPosition();
    }
    rested_ = true;
}

void UnitPoseJuice::LateUpdate() {
    // Each handle is read once: a pose is set for every unit every frame.
    engine::Animator* anim = animator.Get();
    if (!rested_ || !anim || !anim->IsEnabled()) {
        return;
    }
    if (statesOf_ != anim->GetController().get()) {
        statesOf_ = anim->GetController().get();
        walkState_ = anim->FindStateIndex(AnimationUnitHandler::MOVING_ANIMATION_STATE_KEY, 0);
        hitState_ = anim->FindStateIndex(AnimationUnitHandler::HITTING_ANIMATION_STATE_KEY, 0);
    }
    int state = anim->GetCurrentStateIndex(0);
    float t = anim->GetCurrentNormalizedTime(0);
    float lift = 0, sway = 0, lean = 0, kick = 0;
    if (state >= 0 && state == walkState_) {
        // Two steps per cycle.
        float phase = t * 2 * engine::Mathf::PI;
        float wave = std::sin(phase);
        lift = bounceHeight * std::abs(wave);
        sway = swayDegrees * wave;
    } else if (state >= 0 && state == hitState_ && t < 1) {
        // Wind up over the first half, strike, then settle.
        float strike = t < 0.5f ? t / 0.5f : 1 - (t - 0.5f) / 0.5f;
        lean = lungeDegrees * strike;
        kick = 0.12f * strike;
    }
    if (engine::Transform* b = body.Get()) {
        b->SetLocalPosition(bodyRest_ + engine::Vector3{0, lift, 0});
        b->SetLocalRotation(PoseRotation(lean, sway));
    }
    if (engine::Transform* w = weapon.Get()) {
        w->SetLocalPosition(weaponRest_ + engine::Vector3{0, 0, kick});
    }
}

} // namespace lanefront
