#pragma once
// The unit catalog's assets: one unit kind at one level (UnitInfo), one kind across its levels
// (UnitLevels), and the list of kinds the game offers (AvailableUnitsData).

#include <cstdint>
#include <string>
#include <vector>

#include "catalog/UnitStats.h"
#include "core/SharedTypes.h"
#include "engine/data/DataAsset.h"

namespace lanefront {

class UnitActionDataBase; // the attack description, defined with the combat rules

struct UnitVisualInfo {
    std::string unitSprite; // id of the portrait sprite
    std::string unitName;   // the name on the battle card
    void Read(engine::ObjectReader& reader);
};

struct UnitCardInfo {
    std::int32_t spawnCost = 0;   // battle cash of one play of the card
    std::int32_t spawnAmount = 1; // soldiers one play puts on the field
    void Read(engine::ObjectReader& reader);
};

class UnitInfo : public engine::DataAsset {
public:
    void Read(engine::ObjectReader& reader) override;
    void Validate(engine::Validator& validator) const override;
    const std::string& UnitName() const { return templateName; }
    lanefront::UnitType UnitType() const { return unitType; }
    lanefront::UnitClass UnitClass() const { return unitClass; }
    lanefront::UnitRangeClass UnitRangeClass() const { return unitRangeClass; }
    const std::vector<lanefront::UnitType>& TargetTypes() const { return targetTypes; }
    UnitStats Stats() const { return stats; } // a copy: the unit changes its own
    const UnitActionDataBase* BaseAttackAction() const { return baseAttackAction; }
    const UnitVisualInfo& VisualInfo() const { return visualInfo; }
    const UnitCardInfo& CardInfo() const { return cardInfo; }
    std::int32_t XPOnKilled() const { return xpOnKilled; }

    std::string templateName;
    lanefront::UnitType unitType = lanefront::UnitType::GROUND;
    lanefront::UnitClass unitClass = lanefront::UnitClass::Rifleman;
    lanefront::UnitRangeClass unitRangeClass = lanefront::UnitRangeClass::Melee;
    std::vector<lanefront::UnitType> targetTypes;
    UnitStats stats;
    const UnitActionDataBase* baseAttackAction = nullptr;
    UnitVisualInfo visualInfo;
    UnitCardInfo cardInfo;
    std::int32_t xpOnKilled = 0;
};

class UnitLevels : public engine::DataAsset {
public:
    void Read(engine::ObjectReader& reader) override;
    void Validate(engine::Validator& validator) const override;
    const std::vector<const UnitInfo*>& UnitInfoPerLevel() const { return unitInfoPerLevel; }
    lanefront::ItemKey ItemCopyKey() const { return itemCopyKey; }
    lanefront::UnitRarity UnitRarity() const { return unitRarity; }
    // The kind has no class of its own: it is its first level's.
    lanefront::UnitClass UnitClass() const;

    bool HasLevel(int level) const {
        return level >= 1 && level <= static_cast<int>(unitInfoPerLevel.size());
    }
    // Level 0 reads as level 1; a level outside 1..count gives null.
    const UnitInfo* GetUnitInfoForLevel(int level) const;
    int GetIndexByLevel(int level) const { return level - 1; }

    lanefront::ItemKey itemCopyKey = lanefront::ItemKey::RiflemanCopy;
    lanefront::UnitRarity unitRarity = lanefront::UnitRarity::Normal;
    std::vector<const UnitInfo*> unitInfoPerLevel; // element n-1 is level n; at least one
};

class AvailableUnitsData : public engine::DataAsset {
public:
    void Read(engine::ObjectReader& reader) override;
    void Validate(engine::Validator& validator) const override;
    const UnitLevels* GetUnitLevels(lanefront::UnitClass unitClass) const;
    const UnitInfo* GetUnit(lanefront::UnitClass unitClass, int level) const;
    // At the level the player owns; the kind must be owned.
    const UnitInfo* GetUnit(lanefront::UnitClass unitClass) const;

    std::vector<const UnitLevels*> unitLevels;
};

} // namespace lanefront
