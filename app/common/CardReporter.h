#pragma once
// The run report's lines of the battle cash and the hand:
//   {"event":"deploy","unit":"<UnitClass>","count":<soldiers>,"cost":<price>,"cash":<cash after>}
//   {"event":"coin","softCurrency":<value the counter shows>}

#include "engine/core/Event.h"

namespace engine {
class App;
}

namespace app {

class RunReporter;

class CardReporter {
public:
    explicit CardReporter(RunReporter& reporter) : reporter_(reporter) {}
    ~CardReporter();
    CardReporter(const CardReporter&) = delete;
    CardReporter& operator=(const CardReporter&) = delete;

    void Watch(engine::App& game);
    void Stop();

private:
    RunReporter& reporter_;
    engine::Subscription deployListener_;
    engine::Subscription coinListener_;
};

} // namespace app
