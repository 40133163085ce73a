#include "battle/LevelData.h"

#include "catalog/UnitInfo.h"
#include "meta/RewardDataBase.h"

#include "engine/data/ObjectReader.h"

namespace lanefront {

void EnemyWaveData::Read(engine::ObjectReader& reader) {
    reader.Required("waveSpawnTime", waveSpawnTime);
    reader.Required("units", units);
}

void EnemyUnitInfo::Read(engine::ObjectReader& reader) {
    reader.Required("unitInfo", unitInfo);
}

void EnemyLevelData::Read(engine::ObjectReader& reader) {
    reader.Required("timeToRestartWaves", timeToRestartWaves);
    reader.Required("waveDataList", waveDataList);
}

void EnemyLevelData::Validate(engine::Validator& validator) const {
    if (timeToRestartWaves < 0) {
        validator.Error("timeToRestartWaves", "must not be negative");
    } else if (!waveDataList.empty() && GetTotalTimeToResetWaves() <= 0) {
        // The timetable would restart, and send its first wave again, on every frame.
        validator.Error("timeToRestartWaves", "a cycle of the waves must last longer than 0 seconds");
    }
}

void LevelData::Read(engine::ObjectReader& reader) {
    reader.Required("levelKey", levelKey);
    reader.Required("playerBaseMaxHealth", playerBaseMaxHealth);
    reader.Required("enemyBaseMaxHealth", enemyBaseMaxHealth);
    reader.Required("enemyLevelData", enemyLevelData);
    reader.Optional("rewards", rewards);
}

void LevelData::Validate(engine::Validator& validator) const {
    if (playerBaseMaxHealth <= 0) {
        validator.Error("playerBaseMaxHealth", "must be above 0");
    }
    if (enemyBaseMaxHealth <= 0) {
        validator.Error("enemyBaseMaxHealth", "must be above 0");
    }
}

} // namespace lanefront
