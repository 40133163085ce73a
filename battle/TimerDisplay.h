#pragma once
// The battle clock's text: "mm:ss", or "hh:mm:ss" from one hour on.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace lanefront {

class TimerDisplay : public engine::Component {
    LF_COMPONENT(TimerDisplay)
public:
    static constexpr float TOTAL_SECONDS_TO_ONE_HOUR = 3600.0f;

    engine::Ref<engine::Text> timerText;

    void UpdateTime(float totalSeconds);
    static bool CanDisplayHours(float totalSeconds) { return totalSeconds >= TOTAL_SECONDS_TO_ONE_HOUR; }
    static std::string FormatTime(float totalSeconds, bool includeHours);
    const std::string& Shown() const { return shown_; }

private:
    std::string shown_;
    // The whole second and the hours flag the text was made for: the clock is told the time every
    // frame and its text changes once a second.
    std::int64_t shownSecond_ = -1;
    bool shownHours_ = false;
};

} // namespace lanefront
