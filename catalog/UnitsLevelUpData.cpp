/*
 * Reads the shared unit tables and searches them row by row. The first matching row wins, so rows
 * may stand in any order. Only the level-up table has checks of its own here, which keep its
 * target levels and copy counts within the authored limits.
 */
#include "catalog/UnitsLevelUpData.h"

#include "core/AuthoredLimits.h"
#include "engine/data/ObjectReader.h"

namespace lanefront {

// A listed level may itself cost 0 copies, so ask HasLevel to tell a free level from one that is
// not in the table.
int UnitsLevelUpData::GetCopiesNeededToLevelUpTo(int level) const {
    for (const LevelUpInfo& info : levelUpInfos) {
        if (info.level == level) {
            return info.copiesQuantity;
        }
    }
    return 0;
}

// Asks for this exact level, not for a highest one. With rows for 2, 3 and 5, level 4 is missing,
// and IsUnitOnMaxLevel stops a kind at 3.
bool UnitsLevelUpData::HasLevel(int level) const {
    for (const LevelUpInfo& info : levelUpInfos) {
        if (info.level == level) {
            return true;
        }
    }
    return false;
}

const engine::ObjectTemplate* UnitTemplatesData::GetUnitTemplate(lanefront::UnitClass unitClass,
                                                                 TeamsType teamsType) const {
    for (const UnitTemplateInfo& info : unitTemplatesInfo) {
        // Kind and team together are the key, as one kind can have a different template for each
        // team.
        if (info.unitClass == unitClass && info.teamType == teamsType) {
            return info.unitBase;
        }
    }
    return nullptr;
}

// [SECTION] authored fields

void LevelUpInfo::Read(engine::ObjectReader& reader) {
    reader.Required("level", level);
    reader.Required("copiesQuantity", copiesQuantity);
}

void UnitsLevelUpData::Read(engine::ObjectReader& reader) {
    reader.Required("levelUpInfos", levelUpInfos);
}

void UnitsLevelUpData::Validate(engine::Validator& validator) const {
    if (levelUpInfos.empty()) {
        validator.Error("levelUpInfos", "needs at least one level");
    }
    for (size_t i = 0; i < levelUpInfos.size(); ++i) {
        // A row names the level reached, not the one left: the copies for going from 1 to 2 stand
        // under 2. Level 1 is where a kind starts, so no row leads to it.
        if (levelUpInfos[i].level < 2) {
            validator.Error("levelUpInfos[" + std::to_string(i) + "].level", "a target level starts at 2");
        }
        if (levelUpInfos[i].level > limits::MAX_LEVEL) {
            validator.Error("levelUpInfos[" + std::to_string(i) + "].level",
                            "is above the highest level, " + std::to_string(limits::MAX_LEVEL));
        }
        // Zero copies are allowed, which makes a level free; the upper bound is the one shared by
        // all prices.
        validator.Range("levelUpInfos[" + std::to_string(i) + "].copiesQuantity",
                        levelUpInfos[i].copiesQuantity, 0, limits::MAX_PRICE);
    }
}

void UnitSpriteInfo::Read(engine::ObjectReader& reader) {
    reader.Required("sprite", sprite);
    reader.Required("unitClass", unitClass);
}

void UnitSpritesData::Read(engine::ObjectReader& reader) {
    reader.Required("spriteInfos", spriteInfos);
}

void UnitTemplateInfo::Read(engine::ObjectReader& reader) {
    reader.Required("unitClass", unitClass);
    reader.Required("teamType", teamType);
    reader.Required("unitBase", unitBase);
}

void UnitTemplatesData::Read(engine::ObjectReader& reader) {
    reader.Required("unitTemplatesInfo", unitTemplatesInfo);
}

} // namespace lanefront
