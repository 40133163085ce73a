#include "battle/effects/UnitPoseJuice.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "battle/units/UnitPresentationHandlers.h"
#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"

namespace lanefront {

namespace {
// A turn of `degrees` about `axis`, with the turn of exactly zero degrees kept from the first call.
engine::Quaternion PoseTurn(float degrees, const engine::Vector3& axis, const engine::Quaternion& none) {
    return std::bit_cast<std::uint32_t>(degrees) == 0 ? none : engine::Quaternions::AngleAxis(degrees, axis);
}

// Quaternions::Euler(lean, 0, sway), factor by factor in its order. A pose turns about one axis
// at a time, so at least two of the three factors are the turn of zero degrees, which costs its
// trigonometry every frame only to give the same numbers.
engine::Quaternion PoseRotation(float lean, float sway) {
    static const engine::Quaternion noneUp = engine::Quaternions::AngleAxis(0, engine::Vectors::Up);
    static const engine::Quaternion noneRight = engine::Quaternions::AngleAxis(0, engine::Vectors::Right);
    static const engine::Quaternion noneForward = engine::Quaternions::AngleAxis(0, engine::Vectors::Forward);
    return noneUp * PoseTurn(lean, engine::Vectors::Right, noneRight) *
           PoseTurn(sway, engine::Vectors::Forward, noneForward);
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
    if (!rested_ || !animator || !animator->IsEnabled()) {
        return;
    }
    if (statesOf_ != animator->GetController().get()) {
        statesOf_ = animator->GetController().get();
        walkState_ = animator->FindStateIndex(AnimationUnitHandler::MOVING_ANIMATION_STATE_KEY, 0);
        hitState_ = animator->FindStateIndex(AnimationUnitHandler::HITTING_ANIMATION_STATE_KEY, 0);
    }
    int state = animator->GetCurrentStateIndex(0);
    float t = animator->GetCurrentNormalizedTime(0);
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
    if (body) {
        body->SetLocalPosition(bodyRest_ + engine::Vector3{0, lift, 0});
        body->SetLocalRotation(PoseRotation(lean, sway));
    }
    if (weapon) {
        weapon->SetLocalPosition(weaponRest_ + engine::Vector3{0, 0, kick});
    }
}

} // namespace lanefront
