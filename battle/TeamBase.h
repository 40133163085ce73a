#pragma once
// A team's base: health, blows, and the announcement of its fall, which ends the battle.

#include "battle/HittableObject.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace lanefront {

class TeamBaseHealthBar;

class TeamBase : public HittableObject {
    LF_COMPONENT(TeamBase)
public:
    TeamsType team = TeamsType::Player;
    float spawnLineLimit = 3; // metres: half the length of the spawn line
    engine::Ref<engine::Transform> spawnLine;
    engine::Ref<TeamBaseHealthBar> healthBar; // the base's health bar, when there is one

    engine::Event<TeamsType> OnBaseDestroyed;

    TeamsType CurrentTeam() const override { return team; }
    UnitClass CurrentClass() const override { return UnitClass::Base; }
    UnitRangeClass RangeClass() const override { return UnitRangeClass::None; }
    bool CanGetHitBy(const UnitBase*) const override { return true; }
    void GetHit(TeamsType hittingUnitTeam, float damage) override;

    void InitializeBase(float health);
    // Puts a fresh unit on a random point of the spawn line, facing the opposing base.
    void SetUnitPosition(UnitBase& spawnedUnit) const;

    bool isBaseAlive() const { return currentHealth_ > 0; }
    float MaxHealth() const { return maxHealth_; }
    float CurrentHealth() const { return currentHealth_; }
    // Yaw in degrees of units spawned here.
    float UnitRotation() const { return team == TeamsType::Enemy ? 90.0f : -90.0f; }

private:
    float maxHealth_ = 0;
    float currentHealth_ = 0;
};

} // namespace lanefront
