#pragma once
// The --report FILE of the executables: one JSON object per line for each thing that happened,
// with "event" and "t" (seconds of real time since launch), e.g.
//   {"event":"scene","t":0.0,"index":0,"name":"00 - Initialize"}
//   {"event":"save","t":0.0167,"bytes":320}
// Later subsystems add their own events through Write.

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
    std::string error_;
    std::string path_;
    bool writeFailed_ = false;
};

} // namespace app
