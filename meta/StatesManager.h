#pragma once
// The campaign's progression rules. Nothing is stored but how many levels of each state have
// been won; the current state and level, situations and percentages are derived from that count
// and the authored order every time they are asked.

#include <string>
#include <vector>

#include "core/SharedTypes.h"
#include "engine/core/Component.h"

namespace lanefront {

class LevelData;
class StateData;
struct StateSaveData;

class StatesManager : public engine::Component {
    LF_COMPONENT(StatesManager)
public:
    static constexpr const char* STATE_MAP_NAME_FORMAT = "{0}-{1}";
    // The previous state's name of the first state, which has none.
    static constexpr const char* FIRST_LAST_STATE_NAME = "Arizona";

    const StateData* GetFirstAvailableStateToPlay() const;
    const LevelData* GetFirstAvailableLevelToPlay() const;
    int GetFirstAvailableLevelIndexToPlay() const;
    StateSituation GetStateSituation(const std::string& stateKey) const;
    int GetStatePercentageProgress(const std::string& stateKey) const;
    int GetStateLastProgress(const std::string& stateKey) const;
    bool IsStateCompleted(const std::string& stateKey) const;
    UnitClass GetUnitToUnlockOnState(const std::string& stateKey) const;
    std::string GetStateNameToUnlockUnit(const std::string& stateKey) const;
    int GetStateIndex(const std::string& stateKey) const;
    const StateData* GetStateByIndex(int index) const;
    void StartNextStage();

    std::vector<const StateData*> allStates; // the campaign order

private:
    const StateData* FindState(const std::string& stateKey) const;
    const StateSaveData* FindRecord(const std::string& stateKey) const;
    const LevelData* GetFirstUncompletedLevelData(const StateData& stateData) const;
    int GetFirstUncompletedLevelIndex(const StateData& stateData) const;
    UnitClass GetFirstUnitToUnlockOnLevel(const LevelData& levelData) const;
    int Percentage(const std::string& stateKey, int stepsBack) const;
};

} // namespace lanefront
