#pragma once
// The run report's lines of the battle cash and the hand:
//   {"event":"deploy","unit":"<UnitClass>","count":<soldiers>,"cost":<price>,"cash":<cash after>}
//   {"event":"coin","softCurrency":<value the counter shows>}

#include "engine/core/Event.h"

namespace app {

class RunReporter;

class CardReporter {
public:
    explicit CardReporter(RunReporter& reporter) : reporter_(reporter) {}
    ~CardReporter();
    CardReporter(const CardReporter&) = delete;
    CardReporter& operator=(const CardReporter&) = delete;

    void Watch();
    void Stop();

private:
    RunReporter& reporter_;
    engine::ListenerId deployListener_ = 0;
    engine::ListenerId coinListener_ = 0;
};

} // namespace app
