#include "catalog/UnitInfo.h"

#include "persistence/PlayerDataBase.h"

namespace lanefront {

UnitClass UnitLevels::UnitClass() const {
    return unitInfoPerLevel.empty() || !unitInfoPerLevel.front() ? UnitClass::NONE
                                                                 : unitInfoPerLevel.front()->UnitClass();
}

const UnitInfo* UnitLevels::GetUnitInfoForLevel(int level) const {
    if (level == 0 && !unitInfoPerLevel.empty()) {
        return unitInfoPerLevel.front();
    }
    return HasLevel(level) ? unitInfoPerLevel[GetIndexByLevel(level)] : nullptr;
}

const UnitLevels* AvailableUnitsData::GetUnitLevels(lanefront::UnitClass unitClass) const {
    for (const UnitLevels* levels : unitLevels) {
        if (levels && levels->UnitClass() == unitClass) {
            return levels;
        }
    }
    return nullptr;
}

const UnitInfo* AvailableUnitsData::GetUnit(lanefront::UnitClass unitClass, int level) const {
    for (const UnitLevels* levels : unitLevels) {
        if (levels && levels->UnitClass() == unitClass && levels->HasLevel(level)) {
            return levels->GetUnitInfoForLevel(level);
        }
    }
    return nullptr;
}

const UnitInfo* AvailableUnitsData::GetUnit(lanefront::UnitClass unitClass) const {
    PlayerDataBase* db = PlayerDataBase::Instance();
    const UnitSaveData* owned = db ? db->GetUnlockedUnit(unitClass) : nullptr;
    return owned ? GetUnit(unitClass, owned->UnitLevel) : nullptr;
}

} // namespace lanefront
