#include "engine/platform/RealTimePacer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/core/App.h"

namespace engine {

RealTimePacer::RealTimePacer(Clock clock, Sleep sleep) : clock_(std::move(clock)), sleep_(std::move(sleep)) {
    last_ = clock_();
}

void RealTimePacer::Collect() {
    double now = clock_();
    // A clock that steps back (it should not) owes nothing rather than a negative debt.
    if (now > last_) {
        owed_ += now - last_;
    }
    last_ = now;
}

int RealTimePacer::NextFrame() {
    Collect();
    // The sums of 1/60 s never land exactly on a step: a microsecond short counts as owed.
    constexpr double SLACK = 1e-6;
    while (owed_ + SLACK < App::FIXED_STEP) {
        sleep_(App::FIXED_STEP - owed_);
        Collect();
    }
    auto steps = static_cast<int>(std::floor((owed_ + SLACK) / App::FIXED_STEP));
    if (steps > MAX_STEPS_PER_FRAME) {
        owed_ = 0; // a stall: what is beyond the cap is never paid back
        return MAX_STEPS_PER_FRAME;
    }
    owed_ = std::max(0.0, owed_ - steps * App::FIXED_STEP);
    return steps;
}

void RealTimePacer::Restart() {
    owed_ = App::FIXED_STEP;
    last_ = clock_();
}

double RealTimePacer::SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void RealTimePacer::SleepSeconds(double seconds) {
    // Sleeps overshoot by up to a millisecond or so; wait a little less and let the loop top up.
    if (seconds > 0.002) {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds - 0.001));
    } else {
        std::this_thread::yield();
    }
}

} // namespace engine
