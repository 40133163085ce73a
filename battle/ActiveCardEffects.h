#pragma once
// The battle rules' window on the upgrade cards chosen in this battle. The roguelike manager
// fills it when it exists; until then (and in any battle without it) no card is active, so
// every rule below reads an empty list. Each record carries the authored fields a rule reads.

#include <vector>

#include "core/SharedTypes.h"

namespace lanefront {

class UnitBase;

struct HideTargetEffectValues {
    UnitRangeClass affectedEnemyRangeClass = UnitRangeClass::None;
    UnitClass classToHide = UnitClass::NONE;
};
struct BlockHitsEffectValues {
    UnitClass PlayerClassToBlock = UnitClass::NONE;
    UnitRangeClass EnemyRangeClassAffected = UnitRangeClass::None;
    float PercentageToBlock = 0; // percentage points
};
struct IncreaseDamageEffectValues {
    UnitClass PlayerClassToIncreaseDamage = UnitClass::NONE;
    UnitClass EnemyAffectedClass = UnitClass::NONE;
    float PercentageToIncrease = 0;
};
struct DecreaseDamageEffectValues {
    UnitClass PlayerClassToReceiveLessDamage = UnitClass::NONE;
    UnitRangeClass EnemyRangeClassAffected = UnitRangeClass::None;
    float PercentageToDecrease = 0;
};
struct ExplosionAreaEffectValues {
    std::vector<UnitClass> AffectedPlayerClasses;
    float PercentageToIncrease = 0;
};
struct DoubleActionEffectValues {
    UnitClass ClassToDoubleHit = UnitClass::NONE;
};
struct ProjectilePenetrationEffectValues {
    UnitClass AffectedClass = UnitClass::NONE;
    int AmountToIncrease = 0; // extra objects a bullet passes through
};
struct IncreaseCashProductionEffectValues {
    float TimePercentageToDecrease = 0; // percentage points of what is left of the interval
};
struct DecreaseUnitPriceEffectValues {
    UnitClass AffectedClass = UnitClass::NONE;
    int AmountToDecrease = 0; // battle cash
};
struct IncreaseSpawnAmountEffectValues {
    UnitClass AffectedClass = UnitClass::NONE;
    int AmountToIncrease = 0; // soldiers
};

// What the cards helper of the roguelike manager answers (the override helper when one is set,
// else the default one).
class ActiveCardEffects {
public:
    virtual ~ActiveCardEffects() = default;
    virtual std::vector<HideTargetEffectValues> HideTargetEffects() const = 0;
    virtual std::vector<BlockHitsEffectValues> BlockHitsEffects() const = 0;
    virtual std::vector<IncreaseDamageEffectValues> IncreaseDamageEffects() const = 0;
    virtual std::vector<DecreaseDamageEffectValues> DecreaseDamageEffects() const = 0;
    virtual std::vector<ExplosionAreaEffectValues> ExplosionAreaEffects() const = 0;
    virtual std::vector<DoubleActionEffectValues> DoubleActionEffects() const = 0;
    virtual std::vector<ProjectilePenetrationEffectValues> ProjectilePenetrationEffects() const { return {}; }
    // The cash and hand rules' cards, in activation order; none until the upgrade flow lands.
    virtual std::vector<IncreaseCashProductionEffectValues> IncreaseCashProductionEffects() const {
        return {};
    }
    virtual std::vector<DecreaseUnitPriceEffectValues> DecreaseUnitPriceEffects() const { return {}; }
    virtual std::vector<IncreaseSpawnAmountEffectValues> IncreaseSpawnAmountEffects() const { return {}; }
    // Classes promised by add-unit cards still waiting in the offer (random and specific alike).
    virtual std::vector<UnitClass> UnitClassesOnPullList() const { return {}; }
    // Stat cards already chosen, applied to a unit that has just been initialised.
    virtual void ApplyAllActiveEffectsOnUnit(UnitBase& unit) const = 0;

    // The live battle's helper, or null when no roguelike manager is there.
    static const ActiveCardEffects* Current() { return current_; }
    // The roguelike manager registers its helper here (and null when it goes).
    static void SetCurrent(const ActiveCardEffects* effects) { current_ = effects; }

private:
    static inline const ActiveCardEffects* current_ = nullptr;
};

} // namespace lanefront
