/*
 * Answers questions about a unit kind by joining the catalog's tables with the player's save. Any
 * table may be unset, and a missing table or entry gives a fallback value instead of an error.
 * Levels are read from the save on every call, so an answer follows a level-up at once.
 */
#include "catalog/UnitsDataManager.h"

#include "persistence/PlayerDataBase.h"

namespace lanefront {
namespace {

// Real levels start at 1, so 0 is free to mean not owned, or no database yet.
int OwnedLevel(UnitClass unitClass) {
    PlayerDataBase* db = PlayerDataBase::Instance();
    const UnitSaveData* owned = db ? db->GetUnlockedUnit(unitClass) : nullptr;
    return owned ? owned->UnitLevel : 0;
}

} // namespace

int UnitsDataManager::GetCurrentUnitLevel(UnitClass unitClass) const {
    if (!availableUnitsData || !availableUnitsData->GetUnitLevels(unitClass)) {
        return 0;
    }
    return OwnedLevel(unitClass);
}

bool UnitsDataManager::IsUnitOnMaxLevel(UnitClass unitClass) const {
    const UnitLevels* levels = availableUnitsData ? availableUnitsData->GetUnitLevels(unitClass) : nullptr;
    if (!levels) {
        return false;
    }
    // The maximum is where either table runs out: the kind's levels or the copy table.
    int next = OwnedLevel(unitClass) + 1;
    // Both tables must list the next level. A kind at level 3 can go on only if it has a level 4
    // and the copy table has a row for 4; with no copy table set, it counts as being at its
    // maximum.
    return !(levels->HasLevel(next) && unitsLevelUpData && unitsLevelUpData->HasLevel(next));
}

std::string UnitsDataManager::GetUnitSprite(UnitClass unitClass) const {
    if (unitSpritesData) {
        for (const UnitSpriteInfo& info : unitSpritesData->spriteInfos) {
            if (info.unitClass == unitClass) {
                return info.sprite;
            }
        }
    }
    return {};
}

UnitRarity UnitsDataManager::GetUnitRarity(UnitClass unitClass) const {
    const UnitLevels* levels = availableUnitsData ? availableUnitsData->GetUnitLevels(unitClass) : nullptr;
    // A kind outside the catalog also reads as Rare, so this result does not show that the kind
    // exists.
    return levels ? levels->UnitRarity() : UnitRarity::Rare;
}

// The reverse of ItemCopyKey(): an item that is no kind's copy gives NONE, and the first kind with
// the key wins.
UnitClass UnitsDataManager::GetUnitByItem(ItemKey unitItem) const {
    if (availableUnitsData) {
        for (const UnitLevels* levels : availableUnitsData->unitLevels) {
            if (levels && levels->ItemCopyKey() == unitItem) {
                return levels->UnitClass();
            }
        }
    }
    return UnitClass::NONE;
}

} // namespace lanefront
