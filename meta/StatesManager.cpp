/*
 * Works out which level comes next, how far each state is won and which unit it still promises, by
 * joining the authored list of states with the win count in the saved records. The search for a
 * state's first uncompleted level is the base for the state, level and index to play, and
 * StartNextStage saves these three before it changes the scene. Results are not cached, so a write
 * to the records between two calls can make their answers disagree.
 */
#include "meta/StatesManager.h"

#include <algorithm>
#include <cmath>

#include "battle/LevelData.h"
#include "core/GameManager.h"
#include "core/GameSceneManager.h"
#include "engine/core/Format.h"
#include "meta/RewardDataBase.h"
#include "meta/StateData.h"
#include "persistence/PlayerDataBase.h"

namespace lanefront {

const StateData* StatesManager::FindState(const std::string& stateKey) const {
    // Null entries are skipped, and if two states share a key the first one is found.
    for (const StateData* state : allStates) {
        if (state && state->stateKey == stateKey) {
            return state;
        }
    }
    return nullptr;
}

const StateSaveData* StatesManager::FindRecord(const std::string& stateKey) const {
    PlayerDataBase* db = PlayerDataBase::Instance();
    // Null means either no database or no record for the key; the callers treat both as a state
    // without progress.
    return db ? db->FindStateRecord(stateKey) : nullptr;
}

int StatesManager::GetFirstUncompletedLevelIndex(const StateData& stateData) const {
    const StateSaveData* record = FindRecord(stateData.stateKey);
    if (!record) {
        return 0;
    }
    // Levels are won in order, so the number of wins is also the zero-based index of the next
    // level. With 3 levels, 1 win gives index 1 and 3 wins give -1, which means nothing is left to
    // win. A negative saved count is read as 0.
    int won = std::max(record->FinishedLevelAmount, 0);
    return won < static_cast<int>(stateData.levelData.size()) ? won : -1;
}

const LevelData* StatesManager::GetFirstUncompletedLevelData(const StateData& stateData) const {
    int index = GetFirstUncompletedLevelIndex(stateData);
    // An index of -1 becomes null here, which makes GetFirstAvailableStateToPlay go on to the next
    // state.
    if (index < 0 || index >= static_cast<int>(stateData.levelData.size())) {
        return nullptr;
    }
    return stateData.levelData[index];
}

const StateData* StatesManager::GetFirstAvailableStateToPlay() const {
    for (const StateData* state : allStates) {
        if (state && GetFirstUncompletedLevelData(*state)) {
            return state;
        }
    }
    // The whole map is won: the last state stays current and its last level is replayed.
    return allStates.empty() ? nullptr : allStates.back();
}

const LevelData* StatesManager::GetFirstAvailableLevelToPlay() const {
    const StateData* state = GetFirstAvailableStateToPlay();
    if (!state) {
        return nullptr;
    }
    // This finds nothing when the whole map is won, and the last level of the last state is then
    // taken instead.
    if (const LevelData* level = GetFirstUncompletedLevelData(*state)) {
        return level;
    }
    return state->levelData.empty() ? nullptr : state->levelData.back();
}

int StatesManager::GetFirstAvailableLevelIndexToPlay() const {
    const StateData* state = GetFirstAvailableStateToPlay();
    if (!state) {
        return 0;
    }
    int index = GetFirstUncompletedLevelIndex(*state);
    // Has to agree with the level that GetFirstAvailableLevelToPlay replays on a finished map:
    // with 3 levels, -1 becomes 2.
    return index == -1 ? static_cast<int>(state->levelData.size()) - 1 : index;
}

StateSituation StatesManager::GetStateSituation(const std::string& stateKey) const {
    const StateData* state = FindState(stateKey);
    if (!state) {
        return StateSituation::Locked;
    }
    const StateSaveData* record = FindRecord(stateKey);
    int levels = static_cast<int>(state->levelData.size());
    // The test for more than 0 wins keeps a state with no levels and no wins from passing as
    // completed, since 0 >= 0 holds.
    if (record && record->FinishedLevelAmount >= levels && record->FinishedLevelAmount > 0) {
        return StateSituation::Completed;
    }
    // A partly won state is ongoing even if an earlier state is the current one. A state without
    // wins is ongoing only when it is the current one.
    if ((record && record->FinishedLevelAmount > 0 && record->FinishedLevelAmount < levels) ||
        state == GetFirstAvailableStateToPlay()) {
        return StateSituation::Ongoing;
    }
    return StateSituation::Locked;
}

bool StatesManager::IsStateCompleted(const std::string& stateKey) const {
    const StateSaveData* record = FindRecord(stateKey);
    const StateData* state = FindState(stateKey);
    if (!record || !state) {
        return false;
    }
    return record->FinishedLevelAmount >= static_cast<int>(state->levelData.size());
}

int StatesManager::Percentage(const std::string& stateKey, int stepsBack) const {
    const StateSaveData* record = FindRecord(stateKey);
    const StateData* state = FindState(stateKey);
    if (!record || !state || state->levelData.empty()) {
        return 0;
    }
    int levels = static_cast<int>(state->levelData.size());
    // Wins beyond the number of levels are cut off, so the result cannot exceed 100.
    int won = record->FinishedLevelAmount <= 0 ? 0 : std::min(record->FinishedLevelAmount, levels);
    // The steps are taken off the wins, not off the percentage: 2 wins of 4 give 50, and one step
    // back gives 25. The lower bound of 0 covers a state with no win to take back.
    won = std::max(won - stepsBack, 0);
    // In 32-bit floats with the division first: 1 of 3 is 34 %, 3 of 5 is 61 %.
    float fraction = static_cast<float>(won) / static_cast<float>(levels);
    return static_cast<int>(std::ceil(fraction * 100.0f));
}

int StatesManager::GetStatePercentageProgress(const std::string& stateKey) const {
    return Percentage(stateKey, 0);
}

int StatesManager::GetStateLastProgress(const std::string& stateKey) const {
    return Percentage(stateKey, 1);
}

UnitClass StatesManager::GetFirstUnitToUnlockOnLevel(const LevelData& levelData) const {
    PlayerDataBase* db = PlayerDataBase::Instance();
    for (const RewardDataBase* reward : levelData.rewards) {
        // The cast gives null for a null entry and for other kinds of reward, so both are passed
        // over.
        if (auto* unitReward = dynamic_cast<const UnitRewardData*>(reward)) {
            // A unit the player already owns is passed over and the search goes on to the next
            // reward. Without a database, the first unit reward is taken as still locked.
            if (!db || !db->GetUnlockedUnit(unitReward->unitToUnlock)) {
                return unitReward->unitToUnlock;
            }
        }
    }
    return UnitClass::NONE;
}

UnitClass StatesManager::GetUnitToUnlockOnState(const std::string& stateKey) const {
    const StateData* state = FindState(stateKey);
    if (!state) {
        return UnitClass::NONE;
    }
    // Whether a level has been won plays no part here; a unit stays promised until the player owns
    // it.
    for (const LevelData* level : state->levelData) {
        UnitClass unit = level ? GetFirstUnitToUnlockOnLevel(*level) : UnitClass::NONE;
        if (unit != UnitClass::NONE) {
            return unit;
        }
    }
    return UnitClass::NONE;
}

std::string StatesManager::GetStateNameToUnlockUnit(const std::string& stateKey) const {
    int stateNumber = 1 + GetStateIndex(stateKey);
    // The loop runs to the end, so the last level with a unit not yet owned sets the number. In
    // the second state, with such units on its first and third levels, the label is 2-3. If no
    // level promises a unit this stays 0 and the label names level 1.
    int lastPromising = 0;
    if (const StateData* state = FindState(stateKey)) {
        for (size_t i = 0; i < state->levelData.size(); ++i) {
            const LevelData* level = state->levelData[i];
            if (level && GetFirstUnitToUnlockOnLevel(*level) != UnitClass::NONE) {
                lastPromising = static_cast<int>(i);
            }
        }
    }
    return engine::Format(STATE_MAP_NAME_FORMAT, stateNumber, 1 + lastPromising);
}

int StatesManager::GetStateIndex(const std::string& stateKey) const {
    for (size_t i = 0; i < allStates.size(); ++i) {
        if (allStates[i] && allStates[i]->stateKey == stateKey) {
            return static_cast<int>(i);
        }
    }
    // An unknown key gives the same index as the first state, so a caller that must tell them
    // apart has to check the key by other means.
    return 0;
}

const StateData* StatesManager::GetStateByIndex(int index) const {
    // StartNextStage relies on null for an index out of range: for the first state it asks for
    // index -1.
    if (index < 0 || index >= static_cast<int>(allStates.size())) {
        return nullptr;
    }
    return allStates[index];
}

void StatesManager::StartNextStage() {
    // Level, index and state are all read before SelectLevel writes, so they describe the same
    // progress.
    const LevelData* level = GetFirstAvailableLevelToPlay();
    int levelIndex = GetFirstAvailableLevelIndexToPlay();
    const StateData* state = GetFirstAvailableStateToPlay();
    const StateData* previous = state ? GetStateByIndex(GetStateIndex(state->stateKey) - 1) : nullptr;
    std::string lastStateName = previous ? previous->stateName : FIRST_LAST_STATE_NAME;
    if (PlayerDataBase* db = PlayerDataBase::Instance()) {
        // The selection is saved before the scene change is requested, so the choice is already
        // recorded when play begins.
        db->SelectLevel(SelectedLevelSave(level, state, lastStateName, levelIndex));
    }
    if (GameManager* gm = GameManager::Instance(); gm && gm->GameSceneManager()) {
        gm->GameSceneManager()->ChangeScene(GameSceneManager::ScenesEnum::GAMEPLAY, false);
    }
}

} // namespace lanefront
