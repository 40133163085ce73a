#pragma once
// A countdown on game time: started with a duration, paused and resumed, announcing each tick
// and the end.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace QuillPackage::Utility::Misc {

class CountdownTimer : public engine::Component {
    LF_COMPONENT(CountdownTimer)
public:
    float TimeLeftInSeconds() const { return timeLeftInSeconds_; }

    void StartTimer(float duration);
    // Pauses: the time left is kept.
    void StopTimer() { timerRunning = false; }
    void ResumeTimer() { timerRunning = true; }
    void OnTimerEnd() { OnFinishedTimer.Invoke(); }

    // Each frame while running: a positive time left shrinks by the frame time and is announced;
    // otherwise the timer stops and announces its end (so the end comes one frame after the last
    // tick reached 0 or below).
    void Update() override;

    bool timerRunning = false;
    engine::Event<float> OnUpdatedTimer; // the new time left
    engine::Event<> OnFinishedTimer;

private:
    float timeLeftInSeconds_ = 0;
};

} // namespace QuillPackage::Utility::Misc
