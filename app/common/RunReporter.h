#pragma once
// The --report FILE of the executables: one JSON object per line for each thing that happened,
// with "event", "t" (seconds of wall-clock time since launch) and "game" (seconds of game time:
// the fixed steps times the time scale, so the same in a window and headless), e.g.
//   {"event":"scene","t":0.004,"game":0.0,"index":0,"name":"00 - Initialize"}
//   {"event":"save","t":0.021,"game":0.017,"bytes":320}
//   {"event":"haptic","t":3.2,"game":3.1}   a vibration that played (after the haptics cooldown)
//   {"event":"first_frame","t":0.21,"game":0.017,"window":true}   once: the first frame handed to
//       the display (headless, "window":false, the end of the first frame: nothing is drawn)
// Later subsystems add their own events through Write.

#include <chrono>
#include <cstdio>
#include <string>

#include "engine/core/Event.h"

namespace engine {
class App;
}

namespace app {

class RunReporter {
public:
    RunReporter() = default;
    ~RunReporter();
    RunReporter(const RunReporter&) = delete;
    RunReporter& operator=(const RunReporter&) = delete;

    // Opens (truncates) the file and makes sure it takes bytes; false with Error() naming the
    // file and the reason. A later write failure is logged once.
    bool Open(const std::string& path);
    // Reports every scene load of `game` and every save of the player record from now on, until
    // Stop(), which must come before `game` is destroyed.
    void Watch(engine::App& game);
    void Stop();
    // `fields` are members to append after "event" and "t", already in JSON: "\"index\":1".
    void Write(const std::string& event, const std::string& fields = "");

    const std::string& Error() const { return error_; }

private:
    std::FILE* file_ = nullptr;
    engine::App* game_ = nullptr;
    engine::ListenerId sceneListener_ = 0;
    engine::ListenerId saveListener_ = 0;
    engine::ListenerId hapticListener_ = 0;
    engine::Subscription firstFrameListener_;
    std::string error_;
    // "Since launch": the reporter is made at the top of main, before the assets load.
    std::chrono::steady_clock::time_point launch_ = std::chrono::steady_clock::now();
    std::string path_;
    bool writeFailed_ = false;
};

} // namespace app
