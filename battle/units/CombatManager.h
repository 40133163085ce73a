#pragma once
// The one place where a blow is resolved: same-team check, block roll, damage bonuses and
// reductions of the player's active cards; and the explosion radius bonus.

#include "core/SharedTypes.h"

namespace lanefront {

class HittableObject;

class CombatManager {
public:
    // True when damage was dealt.
    bool HitOpponent(UnitClass hittingClass, TeamsType hittingTeam, UnitRangeClass hittingRangeClass,
                     float damage, HittableObject* hitObject) const;
    float GetChanceToBlockWithEffects(float initialChance, TeamsType hittingTeam,
                                      UnitRangeClass hittingRangeClass,
                                      const HittableObject& hitObject) const;
    // The block roll: a uniform draw in [1, 100] at or below the chance blocks.
    bool IsBlocking(float blockChance) const;
    float GetTotalDamageWithEffects(UnitClass hittingClass, TeamsType hittingTeam,
                                    UnitRangeClass hittingRangeClass, float damage,
                                    const HittableObject& hitObject) const;
    float GetIncreasedDamageByEffect(UnitClass hittingClass, TeamsType hittingTeam,
                                     UnitRangeClass hittingRangeClass, float damage,
                                     const HittableObject& hitObject) const;
    float GetDecreasedDamageByEffect(UnitRangeClass hittingRangeClass, float damage,
                                     const HittableObject& hitObject) const;
    float GetExplosionRadiusWithEffects(float baseRadius, UnitClass unitClass, TeamsType unitTeam) const;
};

} // namespace lanefront
