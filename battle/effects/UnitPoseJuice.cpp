/*
 * Adds small offsets to a unit's body and weapon according to the animator's current state and its
 * normalized time. Start records the rest positions, and LateUpdate works out lift, sway, lean and
 * kick for the frame and applies them to that rest pose.
 */
#include "battle/effects/UnitPoseJuice.h"

#include <cmath>

#include "battle/units/UnitPresentationHandlers.h"
#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"

namespace lanefront {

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
    // Before Start the rest positions are still zero, and posing from them would pull the parts to
    // their parent's origin.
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
    // The test for zero or more keeps a missing state, index -1, from matching a lookup that also
    // gave -1.
    if (state >= 0 && state == walkState_) {
        // Two steps per cycle.
        float phase = t * 2 * engine::Mathf::PI;
        // With the default values, t = 0.25 gives a lift of 0.08 and a sway of 6 degrees; t = 0.75
        // gives the same lift and a sway of -6, the other foot's step.
        lift = bounceHeight * std::abs(std::sin(phase));
        sway = swayDegrees * std::sin(phase);
    } else if (state >= 0 && state == hitState_ && t < 1) {
        // Wind up over the first half, strike, then settle.
        float strike = t < 0.5f ? t / 0.5f : 1 - (t - 0.5f) / 0.5f;
        // At t = 0.25 the strike is 0.5, so the default lean is 7 degrees; it peaks at 14 when t =
        // 0.5. Past t = 1 the formula would turn negative, hence the limit in the condition.
        lean = lungeDegrees * strike;
        kick = 0.12f * strike;
    }
    if (body) {
        // Set from the rest position, not added to the current one, so offsets do not pile up; in
        // other states the zeros bring the parts back.
        body->SetLocalPosition(bodyRest_ + engine::Vector3{0, lift, 0});
        body->SetLocalRotation(engine::Quaternions::Euler(lean, 0, sway));
    }
    if (weapon) {
        weapon->SetLocalPosition(weaponRest_ + engine::Vector3{0, 0, kick});
    }
}

} // namespace lanefront
