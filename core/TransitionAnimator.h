#pragma once
// The cloud transition's animation controller: it plays a named state. The clouds are drawn from
// it when a window exists; headless it only keeps the state and its time.

#include <string>

#include "engine/core/Component.h"

namespace lanefront {

class TransitionAnimator : public engine::Component {
    LF_COMPONENT(TransitionAnimator)
public:
    void Play(const std::string& stateName);
    const std::string& CurrentState() const { return currentState_; }
    int PlayCount() const { return playCount_; }
    // Real seconds since the state started; the clouds move during a pause.
    double StateTime() const;

private:
    std::string currentState_;
    double startedAt_ = 0;
    int playCount_ = 0;
};

} // namespace lanefront
