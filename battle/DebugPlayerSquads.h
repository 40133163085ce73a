#pragma once
// A developer's stand-in for the deploy cards: player squads on a timetable, so a fight can be
// watched (and pictured) before the player's hand exists. Off in every real battle: it acts only
// when `spawnSquads` is authored true or the game was started with --debug-squads.

#include <vector>

#include "engine/core/Component.h"

namespace lanefront {

class UnitInfo;

class DebugPlayerSquads : public engine::Component {
    LF_COMPONENT(DebugPlayerSquads)
public:
    bool spawnSquads = false;
    std::vector<const UnitInfo*> units; // one squad: each entry spawns one soldier
    float firstSquadTime = 3;           // seconds of battle time
    float squadInterval = 8;
    int squadCount = 4;

    int SquadsSpawned() const { return spawned_; }
    void Update() override;

private:
    int spawned_ = 0;
};

} // namespace lanefront
