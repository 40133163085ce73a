#include "catalog/UnitsLevelUpData.h"

namespace lanefront {

int UnitsLevelUpData::GetCopiesNeededToLevelUpTo(int level) const {
    for (const LevelUpInfo& info : levelUpInfos) {
        if (info.level == level) {
            return info.copiesQuantity;
        }
    }
    return 0;
}

bool UnitsLevelUpData::HasLevel(int level) const {
    for (const LevelUpInfo& info : levelUpInfos) {
        if (info.level == level) {
            return true;
        }
    }
    return false;
}

std::string UnitTemplatesData::GetUnitTemplate(lanefront::UnitClass unitClass, TeamsType teamsType) const {
    for (const UnitTemplateInfo& info : unitTemplatesInfo) {
        if (info.unitClass == unitClass && info.teamType == teamsType) {
            return info.unitBase;
        }
    }
    return {};
}

} // namespace lanefront
