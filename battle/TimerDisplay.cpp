/*
 * Turns a count of seconds into clock text and touches the label only when the visible result
 * would change. UpdateTime floors the time, compares it with the second and hours flag it last
 * showed, and calls FormatTime on a difference.
 */
#include "battle/TimerDisplay.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/ui/Graphic.h"

namespace lanefront {

void TimerDisplay::UpdateTime(float totalSeconds) {
    auto second = static_cast<std::int64_t>(std::floor(std::max(totalSeconds, 0.0f)));
    bool hours = CanDisplayHours(totalSeconds);
    // The label's own text is compared too, so a label assigned later or overwritten elsewhere is
    // put right on the next call.
    if (second == shownSecond_ && hours == shownHours_ && (!timerText || timerText->text == shown_)) {
        return;
    }
    shownSecond_ = second;
    shownHours_ = hours;
    shown_ = FormatTime(totalSeconds, hours);
    if (timerText) {
        timerText->text = shown_;
    }
}

std::string TimerDisplay::FormatTime(float totalSeconds, bool includeHours) {
    auto whole = static_cast<std::int64_t>(std::floor(std::max(totalSeconds, 0.0f)));
    std::int64_t hours = (whole / 3600) % 24;
    std::int64_t minutes = (whole / 60) % 60;
    std::int64_t seconds = whole % 60;
    if (includeHours) {
        return engine::Format("{0:D2}:{1:D2}:{2:D2}", hours, minutes, seconds);
    }
    // Hours are folded into the minutes here: 3725 seconds without the hours flag reads 62:05, not
    // 02:05.
    return engine::Format("{0:D2}:{1:D2}", minutes + 60 * hours, seconds);
}

} // namespace lanefront
