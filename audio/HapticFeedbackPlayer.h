#pragma once
// The game's one entry point for button vibrations: it plays at most one pulse per cooldown
// (counted in game time, so nothing plays again while the game is paused) and drops the
// requests in between. The player can switch haptics off in the settings.
//
// It answers the engine's haptic requests (engine/platform/Haptics.h), which is how the press
// animation of the utility package's buttons reaches it.

#include "engine/core/Component.h"

namespace lanefront {

class HapticFeedbackPlayer : public engine::Component {
    LF_COMPONENT(HapticFeedbackPlayer)
public:
    static HapticFeedbackPlayer* instance() { return instance_; }

    float timeToWaitBetweenFeedbacks = 0.3f; // seconds of game time after each pulse
    bool canPlayFeedback = true;

    ~HapticFeedbackPlayer() override;
    void Awake() override;
    void OnDestroy() override;

    void PlayHapticFeedback();

private:
    engine::Coroutine IE_Cooldown();

    static inline HapticFeedbackPlayer* instance_ = nullptr;
};

} // namespace lanefront
