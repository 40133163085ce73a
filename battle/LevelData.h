#pragma once
// One battle level: the two bases' health, the enemy timetable and what a win grants.

#include <string>
#include <vector>

#include "engine/data/DataAsset.h"

namespace lanefront {

class RewardDataBase;
class UnitInfo;

struct EnemyWaveData {
    float waveSpawnTime = 0;            // seconds from the start of the cycle
    std::vector<const UnitInfo*> units; // spawned in order; each fixes the enemy's level
    void Read(engine::ObjectReader& reader);
};

// One enemy kind at one level, on its own: for tools and later content; the timetable lists
// UnitInfo assets directly.
class EnemyUnitInfo : public engine::DataAsset {
public:
    void Read(engine::ObjectReader& reader) override;
    const UnitInfo* unitInfo = nullptr;
};

class EnemyLevelData : public engine::DataAsset {
public:
    void Read(engine::ObjectReader& reader) override;
    void Validate(engine::Validator& validator) const override;
    // Length of one cycle: the rest period plus the spawn time of the last listed wave.
    float GetTotalTimeToResetWaves() const {
        return timeToRestartWaves + (waveDataList.empty() ? 0.0f : waveDataList.back().waveSpawnTime);
    }

    float timeToRestartWaves = 0; // seconds after the last wave before the timetable restarts
    std::vector<EnemyWaveData> waveDataList;
};

class LevelData : public engine::DataAsset {
public:
    void Read(engine::ObjectReader& reader) override;
    void Validate(engine::Validator& validator) const override;
    std::string levelKey;
    float playerBaseMaxHealth = 0;
    float enemyBaseMaxHealth = 0;
    const EnemyLevelData* enemyLevelData = nullptr;
    std::vector<const RewardDataBase*> rewards; // claimed in order on every win
};

} // namespace lanefront
