/*
 * Sends the player's squads by the battle clock: once the teams are ready and while the battle is
 * unfinished, Update spawns each squad whose time has come.
 */
#include "battle/DebugPlayerSquads.h"
#include "battle/RunObserver.h"

#include "battle/GameplaySceneManager.h"
#include "battle/LevelManager.h"
#include "battle/TeamsManager.h"

namespace lanefront {

void DebugPlayerSquads::Update() {
    if (!spawnSquads && !BattleOptions::Of(engine::App::Get()).debugSquads) {
        return;
    }
    GameplaySceneManager* scene = GameplaySceneManager::Instance();
    TeamsManager* teams = scene ? scene->TeamsManager() : nullptr;
    LevelManager* level = scene ? scene->LevelManager() : nullptr;
    if (!teams || !teams->IsInitialized() || !level || level->IsGameFinished) {
        return;
    }
    // With the defaults the squads are due at 3, 11, 19 and 27 seconds; a clock that jumps from 2
    // to 12 brings two in one frame.
    while (spawned_ < squadCount &&
           level->ElapsedTime >= firstSquadTime + squadInterval * static_cast<float>(spawned_)) {
        ++spawned_;
        for (const UnitInfo* info : units) {
            teams->InstantiateUnit(info, TeamsType::Player);
        }
    }
}

} // namespace lanefront
