#pragma once
// --battle-seeds A,B,...: the game's random stream is seeded again as each battle starts, the
// first battle of the run with A, the next with B. A campaign played in one run and the same
// campaign played with a restart after every battle then meet the same battles, so what the save
// carries from one battle to the next can be compared (nothing may live only in memory).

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

private:
    std::vector<std::uint64_t> seeds_;
    size_t next_ = 0;
    engine::Subscription listener_;
};

} // namespace app
