#pragma once
// --check-invariants: after every frame of a battle, what must always hold does hold: no health
// below 0 or above its maximum, no battle cash below 0, every spawned unit alive on its team's
// list or removed within its death delay, every position, velocity and health a number, and a
// frame's cost bounded. A failure is a report line and a log line; the run exits 1 at its end.

#include <chrono>
#include <string>
#include <unordered_map>

#include "engine/core/Event.h"

namespace engine {
class App;
}

namespace lanefront {
class UnitBase;
}

namespace app {

class RunReporter;

class InvariantChecker {
public:
    // Real time one frame may take before it counts as a hang in the making: generous enough
    // for the sanitizer build on a slow machine.
    static constexpr double MAX_FRAME_MS = 2000;

    explicit InvariantChecker(RunReporter& reporter) : reporter_(reporter) {}
    ~InvariantChecker() { Stop(); }
    InvariantChecker(const InvariantChecker&) = delete;
    InvariantChecker& operator=(const InvariantChecker&) = delete;

    void Watch(engine::App& game);
    // Writes the summary line: {"event":"invariants","frames":N,"failures":F,"maxFrameMs":M}.
    void Stop();
    long long Failures() const { return failures_; }

private:
    void CheckFrame();
    void Fail(const std::string& what);

    RunReporter& reporter_;
    engine::App* game_ = nullptr;
    engine::ListenerId listener_ = 0;
    std::unordered_map<const lanefront::UnitBase*, double> diedAt_; // game time a unit was first seen dead
    std::chrono::steady_clock::time_point lastFrame_{};
    long long frames_ = 0;
    long long failures_ = 0;
    double maxFrameMs_ = 0;
};

} // namespace app
