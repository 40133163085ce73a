#pragma once
// One headless battle of the balance simulator, in a fresh App on assets loaded once per process:
// the campaign's record as it stands before the level is written as the save, the game starts
// as a player's would (start-up, menu, start button), a bot plays, and the battle's numbers
// come back when a base falls (or the time runs out).
//
// The campaign's record before a level is the record of a player who won every earlier level
// once, in order: the Rifleman the first launch grants, every unit and item the earlier levels'
// rewards give, and nothing spent. Every bot then plays the menu before the start button as the
// autoplay bot does (level-ups the copies pay for, the biggest card pack the currency pays for),
// so what the record holds is spent there, through the real menu; `BetweenBattles` stays for a
// policy that spends another way.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "persistence/DatabaseDataClass.h"

namespace lanefront {
class GameAssets;
class LevelData;
class StateData;
} // namespace lanefront

namespace app {

struct CampaignLevel {
    const lanefront::StateData* state = nullptr;
    const lanefront::LevelData* level = nullptr;
    int stateIndex = 0; // in the campaign's order
    int levelIndex = 0; // in its state
    int order = 0;      // in the whole campaign, from 0
};

// Every level of the campaign, in playing order (the states in load order, each state's levels).
std::vector<CampaignLevel> CampaignLevels(const lanefront::GameAssets& assets);

// A change a bot makes to the record between battles besides its menu play (none by default).
using BetweenBattles =
    std::function<void(QuillPackage::DatabaseAndData::DatabaseDataClass& record, const CampaignLevel& next)>;

QuillPackage::DatabaseAndData::DatabaseDataClass
CampaignRecordBefore(const std::vector<CampaignLevel>& campaign, const CampaignLevel& level,
                     const BetweenBattles& betweenBattles = {});

struct SimBattleResult {
    enum class Outcome { Win, Loss, TimeOut };
    Outcome outcome = Outcome::TimeOut;
    double length = 0;         // seconds of battle time
    int kills = 0;             // enemy deaths
    int cashSpent = 0;         // battle cash paid for deploy cards
    double baseHealthLeft = 0; // the player's base, as a share of its full health (0 to 1)
    std::uint64_t frames = 0;
    std::string error; // set when the battle could not be played as asked
};

const char* OutcomeName(SimBattleResult::Outcome outcome);

// Plays one battle. The data folder must be set (engine::DataFolder) and only this process's:
// the save in it is overwritten.
SimBattleResult RunSimBattle(const lanefront::GameAssets& assets, const CampaignLevel& level,
                             const QuillPackage::DatabaseAndData::DatabaseDataClass& record,
                             const std::string& bot, std::uint64_t seed, double maxBattleSeconds);

} // namespace app
