#pragma once
// The run report's lines of the guided tutorials:
//   {"event":"tutorial_step","tutorial":"<preference key>","index":<step>,"kind":"<step kind>"}
//   {"event":"tutorial_done","tutorial":"<preference key>"}   played to its end, flag written

#include "engine/core/Event.h"

namespace engine {
class App;
}

namespace app {

class RunReporter;

class TutorialReporter {
public:
    explicit TutorialReporter(RunReporter& reporter) : reporter_(reporter) {}
    ~TutorialReporter();
    TutorialReporter(const TutorialReporter&) = delete;
    TutorialReporter& operator=(const TutorialReporter&) = delete;

    void Watch(engine::App& game);
    void Stop();

private:
    RunReporter& reporter_;
    engine::Subscription stepListener_;
    engine::Subscription doneListener_;
};

} // namespace app
