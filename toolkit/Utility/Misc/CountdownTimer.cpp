/*
 * Counts down by frame time: StartTimer arms it, and Update does the rest on later frames.
 */
#include "toolkit/Utility/Misc/CountdownTimer.h"

#include "engine/core/App.h"

namespace QuillPackage::Utility::Misc {

void CountdownTimer::StartTimer(float duration) {
    timeLeftInSeconds_ = duration;
    timerRunning = true;
}

void CountdownTimer::Update() {
    if (!timerRunning) {
        return;
    }
    if (timeLeftInSeconds_ > 0) {
        timeLeftInSeconds_ -= engine::Time::DeltaTime();
        OnUpdatedTimer.Invoke(timeLeftInSeconds_);
    } else {
        // Cleared before the announcement, so a listener may call StartTimer and stay running.
        timerRunning = false;
        OnTimerEnd();
    }
}

} // namespace QuillPackage::Utility::Misc
