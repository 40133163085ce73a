/*
 * Fills the unit assets from authored data, checks them, and answers which UnitInfo a kind has at
 * a level. Read sets the fields and Validate reports values and combinations that the game's
 * lookups rely on not meeting. A lookup goes from the list of kinds to one kind's levels to a
 * single level, and gives null as soon as a step finds nothing. When no level is passed, it comes
 * from the player's save through PlayerDataBase.
 */
#include "catalog/UnitInfo.h"

#include "catalog/UnitActionDataBase.h"
#include "engine/data/ObjectReader.h"
#include "persistence/PlayerDataBase.h"

namespace lanefront {

// A kind with no first level reports NONE, so callers can compare kinds without checking the list
// first.
UnitClass UnitLevels::UnitClass() const {
    return unitInfoPerLevel.empty() || !unitInfoPerLevel.front() ? UnitClass::NONE
                                                                 : unitInfoPerLevel.front()->UnitClass();
}

const UnitInfo* UnitLevels::GetUnitInfoForLevel(int level) const {
    if (level == 0 && !unitInfoPerLevel.empty()) {
        return unitInfoPerLevel.front();
    }
    // Levels count from 1 and elements from 0: with three levels, level 3 is element 2, while 4
    // and -1 fail HasLevel and give null.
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

// Each kind has one entry: the data refuses a second at load.
const UnitInfo* AvailableUnitsData::GetUnit(lanefront::UnitClass unitClass, int level) const {
    const UnitLevels* levels = GetUnitLevels(unitClass);
    // HasLevel is asked first because GetUnitInfoForLevel would turn level 0 into level 1. Here 0
    // gives null, so a level of 0 never yields stats.
    return levels && levels->HasLevel(level) ? levels->GetUnitInfoForLevel(level) : nullptr;
}

const UnitInfo* AvailableUnitsData::GetUnit(lanefront::UnitClass unitClass) const {
    PlayerDataBase* db = PlayerDataBase::Instance();
    const UnitSaveData* owned = db ? db->GetUnlockedUnit(unitClass) : nullptr;
    // Null has several causes: no database, a kind the player has not unlocked, or a saved level
    // the catalog does not have.
    return owned ? GetUnit(unitClass, owned->UnitLevel) : nullptr;
}

// [SECTION] authored fields

void UnitStats::Read(engine::ObjectReader& reader) {
    reader.Required("MaxHealth", MaxHealth);
    bool hasCurrent = reader.Optional("CurrentHealth", CurrentHealth);
    reader.Required("Attack", Attack);
    reader.Required("BaseAttackSpeed", BaseAttackSpeed);
    reader.Required("RangeToHit", RangeToHit);
    reader.Required("RangeToFindTarget", RangeToFindTarget);
    reader.Required("Speed", Speed);
    // This has to wait until MaxHealth is read. It goes by whether the field was present, not by
    // its value: MaxHealth 120 alone gives 120, while an authored CurrentHealth of 0 stays 0.
    if (!hasCurrent) {
        CurrentHealth = MaxHealth;
    }
    // BaseAttackCooldown divides by this number: 4 attacks per second give 0.25 seconds, but 0
    // would give no finite wait.
    if (BaseAttackSpeed <= 0) {
        reader.Error("BaseAttackSpeed", "must be above 0 (attacks per second)");
    }
}

void UnitVisualInfo::Read(engine::ObjectReader& reader) {
    reader.Required("unitSprite", unitSprite);
    reader.Required("unitName", unitName);
}

void UnitCardInfo::Read(engine::ObjectReader& reader) {
    reader.Required("spawnCost", spawnCost);
    reader.Required("spawnAmount", spawnAmount);
}

void UnitInfo::Read(engine::ObjectReader& reader) {
    reader.Required("templateName", templateName);
    reader.Required("unitType", unitType);
    reader.Required("unitClass", unitClass);
    reader.Required("unitRangeClass", unitRangeClass);
    reader.Required("targetTypes", targetTypes);
    reader.Required("stats", stats);
    // The one field read as optional here; a unit may name no attack, so users of BaseAttackAction
    // must expect null.
    reader.Optional("baseAttackAction", baseAttackAction);
    reader.Required("visualInfo", visualInfo);
    reader.Required("cardInfo", cardInfo);
    reader.Required("xpOnKilled", xpOnKilled);
}

void UnitInfo::Validate(engine::Validator& validator) const {
    if (cardInfo.spawnAmount < 1) {
        validator.Error("cardInfo.spawnAmount", "must be at least 1");
    }
    if (targetTypes.empty()) {
        validator.Error("targetTypes", "must name at least one target type");
    }
}

void UnitLevels::Read(engine::ObjectReader& reader) {
    reader.Required("itemCopyKey", itemCopyKey);
    reader.Required("unitRarity", unitRarity);
    reader.Required("unitInfoPerLevel", unitInfoPerLevel);
}

void UnitLevels::Validate(engine::Validator& validator) const {
    if (unitInfoPerLevel.empty()) {
        validator.Error("unitInfoPerLevel", "needs at least one level");
        return;
    }
    // UnitClass() speaks for the whole kind from element 0, so the other levels are compared with
    // that one. The index in the message counts from 0: unitInfoPerLevel[2] is level 3.
    for (size_t i = 1; i < unitInfoPerLevel.size(); ++i) {
        if (unitInfoPerLevel[i] && unitInfoPerLevel[0] &&
            unitInfoPerLevel[i]->unitClass != unitInfoPerLevel[0]->unitClass) {
            validator.Error("unitInfoPerLevel[" + std::to_string(i) + "]",
                            "is another kind than level 1 (\"" + unitInfoPerLevel[i]->Id() + "\")");
        }
    }
}

void AvailableUnitsData::Read(engine::ObjectReader& reader) {
    reader.Required("unitLevels", unitLevels);
}

void AvailableUnitsData::Validate(engine::Validator& validator) const {
    for (size_t i = 0; i < unitLevels.size(); ++i) {
        // Looking only at earlier entries tests each pair once and puts the error on the later
        // one. GetUnitLevels stops at its first match, so a second entry for a kind would never be
        // found.
        for (size_t j = 0; j < i; ++j) {
            if (unitLevels[i] && unitLevels[j] && unitLevels[i]->UnitClass() == unitLevels[j]->UnitClass()) {
                validator.Error("unitLevels[" + std::to_string(i) + "]",
                                "lists a kind that unitLevels[" + std::to_string(j) + "] already has");
            }
        }
    }
}

} // namespace lanefront
