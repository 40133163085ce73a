/*
 * Loads the authored battle levels and their enemy timetables, and checks that the values can
 * drive a battle. Read fills the fields from named entries, and Validate then reports problems
 * under the path of the offending entry, so an author can find it in the data.
 */
#include "battle/LevelData.h"

#include "catalog/UnitInfo.h"
#include "meta/RewardDataBase.h"

#include "core/AuthoredLimits.h"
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

// Goes on after a problem, so one pass reports every bad wave and unit it finds, under paths such
// as "waveDataList[2].units[0]".
void EnemyLevelData::Validate(engine::Validator& validator) const {
    if (waveDataList.empty()) {
        validator.Error("waveDataList", "needs at least one wave");
    }
    for (size_t i = 0; i < waveDataList.size(); ++i) {
        const std::string wave = "waveDataList[" + std::to_string(i) + "]";
        validator.Range(wave + ".waveSpawnTime", waveDataList[i].waveSpawnTime, 0.0f, limits::MAX_SECONDS);
        for (size_t u = 0; u < waveDataList[i].units.size(); ++u) {
            if (!waveDataList[i].units[u]) {
                validator.Error(wave + ".units[" + std::to_string(u) + "]", "must name a unit, not null");
            }
        }
    }
    bool restartInRange =
        validator.Range("timeToRestartWaves", timeToRestartWaves, 0.0f, limits::MAX_SECONDS);
    // Tested only when the rest period passed its own check and there is a wave to measure. A rest
    // of 0 with the last wave at 0 gives a cycle of 0 and is refused; a rest of 5 with the last
    // wave at 20 gives 25.
    if (restartInRange && !waveDataList.empty() && GetTotalTimeToResetWaves() <= 0) {
        // The timetable would restart, and send its first wave again, on every frame.
        validator.Error("timeToRestartWaves", "a cycle of the waves must last longer than 0 seconds");
    }
}

void LevelData::Read(engine::ObjectReader& reader) {
    reader.Required("levelKey", levelKey);
    reader.Required("playerBaseMaxHealth", playerBaseMaxHealth);
    reader.Required("enemyBaseMaxHealth", enemyBaseMaxHealth);
    reader.Required("enemyLevelData", enemyLevelData);
    // The one entry a level may leave out; PlayerWins then has no rewards to claim.
    reader.Optional("rewards", rewards);
}

void LevelData::Validate(engine::Validator& validator) const {
    validator.Range("playerBaseMaxHealth", playerBaseMaxHealth, 0.0f, limits::MAX_HEALTH, true);
    validator.Range("enemyBaseMaxHealth", enemyBaseMaxHealth, 0.0f, limits::MAX_HEALTH, true);
    if (!enemyLevelData) {
        validator.Error("enemyLevelData", "must name the enemy waves of the level, not null");
    }
}

} // namespace lanefront
