#pragma once
// The catalog's shared tables: copies per target level, portraits and battle templates.

#include <cstdint>
#include <string>
#include <vector>

#include "core/SharedTypes.h"
#include "engine/data/DataAsset.h"

namespace engine {
class ObjectTemplate;
}

namespace lanefront {

struct LevelUpInfo {
    std::int32_t level = 0;          // the target level
    std::int32_t copiesQuantity = 0; // copies consumed to reach it
    std::int32_t Level() const { return level; }
    std::int32_t CopiesQuantity() const { return copiesQuantity; }
    void Read(engine::ObjectReader& reader);
};

class UnitsLevelUpData : public engine::DataAsset {
public:
    void Read(engine::ObjectReader& reader) override;
    void Validate(engine::Validator& validator) const override;
    // 0 for a target level the table does not list.
    int GetCopiesNeededToLevelUpTo(int level) const;
    bool HasLevel(int level) const;

    std::vector<LevelUpInfo> levelUpInfos;
};

struct UnitSpriteInfo {
    std::string sprite; // id of the portrait
    lanefront::UnitClass unitClass = lanefront::UnitClass::NONE;
    const std::string& Sprite() const { return sprite; }
    lanefront::UnitClass UnitClass() const { return unitClass; }
    void Read(engine::ObjectReader& reader);
};

class UnitSpritesData : public engine::DataAsset {
public:
    void Read(engine::ObjectReader& reader) override;
    const std::vector<UnitSpriteInfo>& SpriteInfos() const { return spriteInfos; }
    std::vector<UnitSpriteInfo> spriteInfos;
};

struct UnitTemplateInfo {
    lanefront::UnitClass unitClass = lanefront::UnitClass::NONE;
    TeamsType teamType = TeamsType::NONE;
    const engine::ObjectTemplate* unitBase = nullptr; // the template object that carries the unit
    lanefront::UnitClass UnitClass() const { return unitClass; }
    TeamsType TeamType() const { return teamType; }
    const engine::ObjectTemplate* UnitBase() const { return unitBase; }
    void Read(engine::ObjectReader& reader);
};

class UnitTemplatesData : public engine::DataAsset {
public:
    void Read(engine::ObjectReader& reader) override;
    const std::vector<UnitTemplateInfo>& UnitTemplates() const { return unitTemplatesInfo; }
    // Null when no entry matches both kind and team.
    const engine::ObjectTemplate* GetUnitTemplate(lanefront::UnitClass unitClass, TeamsType teamsType) const;

    std::vector<UnitTemplateInfo> unitTemplatesInfo;
};

struct TeamsExtension {
    static TeamsType GetOpposingTeam(TeamsType currentTeam) {
        return currentTeam == TeamsType::Enemy ? TeamsType::Player : TeamsType::Enemy;
    }
    static bool IsSameTeam(TeamsType currentTeam, TeamsType teamToCheck) {
        return currentTeam == teamToCheck;
    }
};

} // namespace lanefront
