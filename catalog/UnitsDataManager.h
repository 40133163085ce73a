#pragma once
// The way into the unit catalog, on the persistent root (GameManager.UnitsDataManager).

#include <string>

#include "catalog/UnitInfo.h"
#include "catalog/UnitsLevelUpData.h"
#include "engine/core/Component.h"
#include "persistence/DatabaseDataClass.h"

namespace lanefront {

class UnitsDataManager : public engine::Component {
    LF_COMPONENT(UnitsDataManager)
public:
    const lanefront::AvailableUnitsData* AvailableUnitsData() const { return availableUnitsData; }
    const lanefront::UnitsLevelUpData* UnitsLevelUp() const { return unitsLevelUpData; }
    const S_ItemAmount& UnitCardPrice() const { return unitCardPrice; }
    const lanefront::UnitSpritesData* UnitSpritesData() const { return unitSpritesData; }
    const lanefront::UnitTemplatesData* UnitTemplatesData() const { return unitTemplatesData; }

    // The owned level, or 0 when the kind is not in the catalog or not owned.
    int GetCurrentUnitLevel(UnitClass unitClass) const;
    bool IsUnitOnMaxLevel(UnitClass unitClass) const;
    // Empty when the kind has no portrait.
    std::string GetUnitSprite(UnitClass unitClass) const;
    UnitRarity GetUnitRarity(UnitClass unitClass) const;
    UnitClass GetUnitByItem(ItemKey unitItem) const;

    const lanefront::AvailableUnitsData* availableUnitsData = nullptr;
    const lanefront::UnitsLevelUpData* unitsLevelUpData = nullptr;
    S_ItemAmount unitCardPrice{ItemKey::SoftCurrency, 0}; // one purchase in the card shop
    const lanefront::UnitSpritesData* unitSpritesData = nullptr;
    const lanefront::UnitTemplatesData* unitTemplatesData = nullptr;
};

} // namespace lanefront
