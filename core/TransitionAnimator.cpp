/*
 * Restarting a state only stamps the real clock, so its age is a subtraction and needs no
 * per-frame update.
 */
#include "core/TransitionAnimator.h"

#include "engine/core/App.h"

namespace lanefront {

void TransitionAnimator::Play(const std::string& stateName) {
    currentState_ = stateName;
    startedAt_ = engine::Time::RealTime();
    ++playCount_;
}

double TransitionAnimator::StateTime() const {
    return engine::Time::RealTime() - startedAt_;
}

} // namespace lanefront
