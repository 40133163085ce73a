#pragma once
// The enemy side's timetable: spawns each wave when the battle clock reaches its time, one unit
// at a time, and restarts the timetable after the last wave plus a rest, for as long as the
// battle lasts.

#include <vector>

#include "engine/core/Component.h"

namespace lanefront {

class EnemyLevelData;
struct EnemyWaveData;

class EnemyAIManager : public engine::Component {
    LF_COMPONENT(EnemyAIManager)
public:
    float delayBetweenSpawns = 0.05f; // seconds between two units of one wave

    const EnemyLevelData* enemyLevelData = nullptr;
    std::vector<const EnemyWaveData*> spawnedWaves; // started in the current cycle
    int waveResetCount = 0;                         // completed cycles
    bool isInitialized = false;

    void Initialize(const EnemyLevelData* levelData);
    void Update() override;

    float GetEnemiesWaveElapsedTime() const;
    void TrySpawnWave();
    void TryResetWaves();
    void SpawnWave(const EnemyWaveData& waveToSpawn);
    void ResetWaves();
    // At once, without marking it spawned: its normal spawn still comes.
    void ForceSpawnWave(const EnemyWaveData& waveToSpawn);
    // After the clock was set by hand: waves due strictly before it count as spawned.
    void SetSpawnedWavesByTime();

private:
    engine::Coroutine SpawnWaveWithDelay(const EnemyWaveData* waveToSpawn);
    bool IsSpawned(const EnemyWaveData* wave) const;
};

} // namespace lanefront
