#include "battle/units/CombatManager.h"

#include <algorithm>

#include "battle/ActiveCardEffects.h"
#include "battle/HittableObject.h"
#include "engine/random/Random.h"

namespace lanefront {

namespace {
bool ClassMatches(UnitClass wanted, UnitClass actual) {
    return wanted == UnitClass::NONE || wanted == actual;
}
bool RangeMatches(UnitRangeClass wanted, UnitRangeClass actual) {
    return wanted == UnitRangeClass::None || wanted == actual;
}
} // namespace

bool CombatManager::HitOpponent(UnitClass hittingClass, TeamsType hittingTeam,
                                UnitRangeClass hittingRangeClass, float damage,
                                HittableObject* hitObject) const {
    if (!hitObject || hitObject->CurrentTeam() == hittingTeam) {
        return false;
    }
    float chance = GetChanceToBlockWithEffects(0, hittingTeam, hittingRangeClass, *hitObject);
    if (IsBlocking(chance)) {
        hitObject->OnBlockHit();
        return false;
    }
    float total = GetTotalDamageWithEffects(hittingClass, hittingTeam, hittingRangeClass, damage, *hitObject);
    hitObject->GetHit(hittingTeam, total);
    return true;
}

bool CombatManager::IsBlocking(float blockChance) const {
    // The roll is drawn on every blow, blockable or not, so card choices never shift the
    // sequence of later draws out of step with a run that blocks nothing.
    return engine::Random::Range(1.0f, 100.0f) <= blockChance;
}

float CombatManager::GetChanceToBlockWithEffects(float initialChance, TeamsType,
                                                 UnitRangeClass hittingRangeClass,
                                                 const HittableObject& hitObject) const {
    if (hitObject.CurrentTeam() == TeamsType::Enemy) {
        return initialChance;
    }
    float chance = initialChance;
    if (const ActiveCardEffects* effects = ActiveCardEffects::Current()) {
        for (const BlockHitsEffectValues& e : effects->BlockHitsEffects()) {
            if (ClassMatches(e.PlayerClassToBlock, hitObject.CurrentClass()) &&
                RangeMatches(e.EnemyRangeClassAffected, hittingRangeClass)) {
                chance += e.PercentageToBlock;
            }
        }
    }
    return chance;
}

float CombatManager::GetTotalDamageWithEffects(UnitClass hittingClass, TeamsType hittingTeam,
                                               UnitRangeClass hittingRangeClass, float damage,
                                               const HittableObject& hitObject) const {
    float increase =
        GetIncreasedDamageByEffect(hittingClass, hittingTeam, hittingRangeClass, damage, hitObject);
    float decrease = GetDecreasedDamageByEffect(hittingRangeClass, damage, hitObject);
    return std::max(damage + increase - decrease, 0.0f);
}

float CombatManager::GetIncreasedDamageByEffect(UnitClass hittingClass, TeamsType hittingTeam, UnitRangeClass,
                                                float damage, const HittableObject& hitObject) const {
    const ActiveCardEffects* effects = ActiveCardEffects::Current();
    if (hittingTeam == TeamsType::Enemy || !effects) {
        return 0;
    }
    float increase = 0;
    for (const IncreaseDamageEffectValues& e : effects->IncreaseDamageEffects()) {
        if (ClassMatches(e.PlayerClassToIncreaseDamage, hittingClass) &&
            ClassMatches(e.EnemyAffectedClass, hitObject.CurrentClass())) {
            increase += e.PercentageToIncrease / 100.0f * damage;
        }
    }
    return increase;
}

float CombatManager::GetDecreasedDamageByEffect(UnitRangeClass hittingRangeClass, float damage,
                                                const HittableObject& hitObject) const {
    const ActiveCardEffects* effects = ActiveCardEffects::Current();
    if (hitObject.CurrentTeam() == TeamsType::Enemy || !effects) {
        return 0;
    }
    float decrease = 0;
    for (const DecreaseDamageEffectValues& e : effects->DecreaseDamageEffects()) {
        if (ClassMatches(e.PlayerClassToReceiveLessDamage, hitObject.CurrentClass()) &&
            RangeMatches(e.EnemyRangeClassAffected, hittingRangeClass)) {
            decrease += e.PercentageToDecrease / 100.0f * damage;
        }
    }
    return decrease;
}

float CombatManager::GetExplosionRadiusWithEffects(float baseRadius, UnitClass unitClass,
                                                   TeamsType unitTeam) const {
    const ActiveCardEffects* effects = ActiveCardEffects::Current();
    if (unitTeam == TeamsType::Enemy || !effects) {
        return baseRadius;
    }
    float radius = baseRadius;
    for (const ExplosionAreaEffectValues& e : effects->ExplosionAreaEffects()) {
        const auto& classes = e.AffectedPlayerClasses;
        if (std::find(classes.begin(), classes.end(), UnitClass::NONE) != classes.end() ||
            std::find(classes.begin(), classes.end(), unitClass) != classes.end()) {
            radius += e.PercentageToIncrease / 100.0f * baseRadius;
        }
    }
    return radius;
}

} // namespace lanefront
