/*
 * Turns the battle clock into waves of enemies. Each frame Update starts at most one due wave,
 * then checks whether the cycle is over; a started wave runs on as a coroutine that hands its
 * units to TeamsManager. spawnedWaves holds the waves already dealt with in this cycle, and
 * waveResetCount shifts the clock so that a new cycle counts from 0 again.
 */
#include "battle/EnemyAIManager.h"

#include <algorithm>

#include "battle/GameplaySceneManager.h"
#include "battle/LevelData.h"
#include "battle/LevelManager.h"
#include "battle/TeamsManager.h"

namespace lanefront {

void EnemyAIManager::Initialize(const EnemyLevelData* levelData) {
    enemyLevelData = levelData;
    isInitialized = true;
}

// The battle clock less the completed cycles: at 130 seconds, with a cycle of 60 and two resets,
// it gives 10.
float EnemyAIManager::GetEnemiesWaveElapsedTime() const {
    GameplaySceneManager* root = GameplaySceneManager::Instance();
    LevelManager* level = root ? root->LevelManager() : nullptr;
    float elapsed = level ? level->ElapsedTime : 0.0f;
    float cycle = enemyLevelData ? enemyLevelData->GetTotalTimeToResetWaves() : 0.0f;
    return elapsed - cycle * static_cast<float>(waveResetCount);
}

void EnemyAIManager::Update() {
    if (!isInitialized || !enemyLevelData) {
        return;
    }
    TrySpawnWave();
    TryResetWaves();
}

// Compares addresses, so the elements of waveDataList must not move during the battle.
bool EnemyAIManager::IsSpawned(const EnemyWaveData* wave) const {
    return std::find(spawnedWaves.begin(), spawnedWaves.end(), wave) != spawnedWaves.end();
}

void EnemyAIManager::TrySpawnWave() {
    float t = GetEnemiesWaveElapsedTime();
    for (const EnemyWaveData& wave : enemyLevelData->waveDataList) {
        if (wave.waveSpawnTime <= t && !IsSpawned(&wave)) {
            SpawnWave(wave);
            return;
        }
    }
}

void EnemyAIManager::TryResetWaves() {
    float t = GetEnemiesWaveElapsedTime();
    if (t < enemyLevelData->GetTotalTimeToResetWaves()) {
        return;
    }
    // Waves start one a frame: with no rest after the last wave, a wave due at the very end of
    // the cycle (or a second one due with it) would otherwise be reset away before its frame.
    for (const EnemyWaveData& wave : enemyLevelData->waveDataList) {
        if (wave.waveSpawnTime <= t && !IsSpawned(&wave)) {
            return;
        }
    }
    ResetWaves();
}

void EnemyAIManager::SpawnWave(const EnemyWaveData& waveToSpawn) {
    // Marked before its units appear; otherwise the next frame would find the wave due and start
    // it again.
    spawnedWaves.push_back(&waveToSpawn);
    StartCoroutine(SpawnWaveWithDelay(&waveToSpawn));
}

void EnemyAIManager::ResetWaves() {
    // Counting one more cycle instead of zeroing a timer keeps the overshoot: a reset at 60.2 in a
    // 60 second cycle starts the next one at 0.2.
    ++waveResetCount;
    spawnedWaves.clear();
}

void EnemyAIManager::ForceSpawnWave(const EnemyWaveData& waveToSpawn) {
    StartCoroutine(SpawnWaveWithDelay(&waveToSpawn));
}

void EnemyAIManager::SetSpawnedWavesByTime() {
    spawnedWaves.clear();
    if (!enemyLevelData) {
        return;
    }
    GameplaySceneManager* root = GameplaySceneManager::Instance();
    float elapsed = root && root->LevelManager() ? root->LevelManager()->ElapsedTime : 0.0f;
    for (const EnemyWaveData& wave : enemyLevelData->waveDataList) {
        if (wave.waveSpawnTime < elapsed) {
            spawnedWaves.push_back(&wave);
        }
    }
}

engine::Coroutine EnemyAIManager::SpawnWaveWithDelay(const EnemyWaveData* waveToSpawn) {
    for (const UnitInfo* unit : waveToSpawn->units) {
        if (TeamsManager* teams = GameplaySceneManager::Teams()) {
            teams->InstantiateUnit(unit, TeamsType::Enemy);
        }
        // The wait follows each unit, so at 0.05 seconds the tenth comes 0.45 seconds or more
        // after the first.
        co_await engine::Seconds{delayBetweenSpawns};
    }
}

} // namespace lanefront
