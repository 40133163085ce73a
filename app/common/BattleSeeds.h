#pragma once
// --battle-seeds A,B,...: the game's random stream is seeded again as each battle starts, the
// first battle of the run with A, the next with B. A campaign played in one run and the same
// campaign played with a restart after every battle then meet the same battles, so what the save
// carries from one battle to the next can be compared (nothing may live only in memory).
// The menu visit before a battle is seeded too, from that battle's seed: its card shop draws
// from the stream, and a restart reaches the menu by another road (from start-up, not from the
// result screen) than the run that never quit.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Event.h"

namespace app {

class BattleSeeds {
public:
    // Empty `text` is no seeds. False with `error` for a list that is not whole numbers.
    bool Parse(const std::string& text, std::string& error);
    void Watch(engine::App& game);
    void Stop();
    ~BattleSeeds() { Stop(); }

    // The seed of the menu visit that leads to the battle of `battleSeed`: its own stream, not
    // the battle's.
    static std::uint64_t MenuSeed(std::uint64_t battleSeed) { return battleSeed ^ 0x9E3779B97F4A7C15ull; }

private:
    std::vector<std::uint64_t> seeds_;
    size_t next_ = 0;
    engine::Subscription listener_;
    engine::Subscription sceneListener_;
};

} // namespace app
