#pragma once
// The battle's lines of the run report:
//   {"event":"battle_start","level":"<id>","state":"<key>"}
//   {"event":"death","team":"Player|Enemy","unit":"<UnitClass>"}
//   {"event":"air_strike","x":<aim x>,"z":<aim z>}
//   {"event":"battle_end","result":"win|loss","time":<s>,"kills":<enemy deaths>,"playerBase":<health>,
//    "enemyBase":<health>,"frames":<n>,"checksum":"<hex>"}
// The checksum hashes every living unit's class, team, position and health and both bases'
// health, so that two runs with the same seed can be compared line by line.

#include <cstdint>
#include <string>

#include "engine/core/Event.h"

namespace engine {
class App;
}

namespace lanefront {
class GameplaySceneManager;
}

namespace app {

class RunReporter;

class BattleReporter {
public:
    explicit BattleReporter(RunReporter& reporter) : reporter_(reporter) {}
    ~BattleReporter();
    BattleReporter(const BattleReporter&) = delete;
    BattleReporter& operator=(const BattleReporter&) = delete;

    void Watch(engine::App& game);
    void Stop();

    static std::string Checksum(const lanefront::GameplaySceneManager& battle);

private:
    void OnBattleStarted(lanefront::GameplaySceneManager& battle);

    RunReporter& reporter_;
    engine::Subscription startListener_;
    int kills_ = 0;
    std::uint64_t startFrame_ = 0;
};

} // namespace app
