#pragma once
// The run report's lines of the upgrade choices:
//   {"event":"level_up","level":<level reached>}
//   {"event":"upgrade","card":"<card id>","effect":"<effect kind>","offer":["<card id>",...]}
// It follows each battle's roguelike manager from the battle's start.

#include "engine/core/App.h"
#include "engine/core/Event.h"

namespace app {

class RunReporter;

class RoguelikeReporter {
public:
    explicit RoguelikeReporter(RunReporter& reporter) : reporter_(reporter) {}
    ~RoguelikeReporter();
    RoguelikeReporter(const RoguelikeReporter&) = delete;
    RoguelikeReporter& operator=(const RoguelikeReporter&) = delete;

    void Watch(engine::App& game);
    void Stop();

private:
    RunReporter& reporter_;
    engine::Subscription battleListener_;
};

} // namespace app
