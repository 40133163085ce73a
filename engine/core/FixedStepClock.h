#pragma once
// The fixed steps owed by a service that runs on game time (physics, the navigation crowd): the
// steps due since the service began, less those it has run. A frame longer than
// MAX_STEPS_PER_FRAME steps (a hitch) drops the rest of its time instead of spiralling.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/App.h"

namespace engine {

class FixedStepClock {
public:
    static constexpr int MAX_STEPS_PER_FRAME = 16;

    explicit FixedStepClock(double startGameTime) : startGameTime_(startGameTime) {}

    // The steps to run now that game time has reached `gameTime`; they count as run.
    int TakeDueSteps(double gameTime) {
        auto due =
            static_cast<std::int64_t>(std::floor((gameTime - startGameTime_) / App::FIXED_STEP + 1e-6));
        std::int64_t steps = std::min<std::int64_t>(due - stepsTaken_, MAX_STEPS_PER_FRAME);
        stepsTaken_ = std::max(stepsTaken_, due);
        return steps > 0 ? static_cast<int>(steps) : 0;
    }

private:
    double startGameTime_;
    std::int64_t stepsTaken_ = 0;
};

} // namespace engine
