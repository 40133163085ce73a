/*
 * Resolves a blow in a fixed order: team check, block roll, damage total, then delivery to the
 * object that was hit. The card-dependent methods walk the active effects of the running battle
 * and add up those whose class and range filters fit. Only the player's side gains from cards, so
 * each method returns its neutral value early when the Enemy team would benefit. The manager holds
 * no state of its own, and every query reads the cards afresh.
 */
#include "battle/units/CombatManager.h"

#include <algorithm>

#include "battle/GameplaySceneManager.h"
#include "battle/HittableObject.h"
#include "engine/random/Random.h"
#include "roguelike/RoguelikeCardsHelper.h"

namespace lanefront {

namespace {
// NONE on the card's side is a wildcard that fits every class; a NONE on the unit's side fits only
// a wildcard.
bool ClassMatches(UnitClass wanted, UnitClass actual) {
    return wanted == UnitClass::NONE || wanted == actual;
}
bool RangeMatches(UnitRangeClass wanted, UnitRangeClass actual) {
    return wanted == UnitRangeClass::None || wanted == actual;
}
} // namespace

// False covers three outcomes: no object, same team, or a blocked blow. A blow whose total was
// reduced to zero still reaches GetHit and returns true.
bool CombatManager::HitOpponent(UnitClass hittingClass, TeamsType hittingTeam,
                                UnitRangeClass hittingRangeClass, float damage,
                                HittableObject* hitObject) const {
    if (!hitObject || hitObject->CurrentTeam() == hittingTeam) {
        return false;
    }
    // There is no innate block chance, so without a fitting card the chance stays 0. The lowest
    // roll is 1, so such a blow cannot be blocked.
    float chance = GetChanceToBlockWithEffects(0, hittingTeam, hittingRangeClass, *hitObject);
    if (IsBlocking(chance)) {
        hitObject->OnBlockHit();
        return false;
    }
    float total = GetTotalDamageWithEffects(hittingClass, hittingTeam, hittingRangeClass, damage, *hitObject);
    hitObject->GetHit(hittingTeam, total);
    return true;
}

// Because the draw starts at 1 and not 0, a chance of 25 blocks about (25 - 1) / 99, or 24
// percent, of blows. A chance of 100 or more blocks every time.
bool CombatManager::IsBlocking(float blockChance) const {
    // The roll is drawn on every blow, blockable or not, so card choices never shift the
    // sequence of later draws out of step with a run that blocks nothing.
    return engine::Random::Range(1.0f, 100.0f) <= blockChance;
}

// Percentages of fitting cards are added, not multiplied: two cards of 10 and 15 on top of 0 give
// 25. The sum is not capped.
float CombatManager::GetChanceToBlockWithEffects(float initialChance, TeamsType,
                                                 UnitRangeClass hittingRangeClass,
                                                 const HittableObject& hitObject) const {
    if (hitObject.CurrentTeam() == TeamsType::Enemy) {
        return initialChance;
    }
    float chance = initialChance;
    if (const RoguelikeCardsHelperBase* cards = GameplaySceneManager::ActiveCards()) {
        cards->ForEachActiveEffect<BlockHitsByRangeClassEffect>([&](const BlockHitsByRangeClassEffect& e) {
            if (ClassMatches(e.PlayerClassToBlock(), hitObject.CurrentClass()) &&
                RangeMatches(e.EnemyRangeClassAffected(), hittingRangeClass)) {
                chance += e.PercentageToBlock();
            }
        });
    }
    return chance;
}

// Bonus and reduction are both worked out from the same incoming damage, so neither scales the
// other. Damage 10 with an increase of 5 and a decrease of 3 gives 12.
float CombatManager::GetTotalDamageWithEffects(UnitClass hittingClass, TeamsType hittingTeam,
                                               UnitRangeClass hittingRangeClass, float damage,
                                               const HittableObject& hitObject) const {
    float increase =
        GetIncreasedDamageByEffect(hittingClass, hittingTeam, hittingRangeClass, damage, hitObject);
    float decrease = GetDecreasedDamageByEffect(hittingRangeClass, damage, hitObject);
    // The floor matters when reductions outweigh the blow: 10 + 0 - 14 would be -4, and
    // subtracting a negative amount would heal the target.
    return std::max(damage + increase - decrease, 0.0f);
}

float CombatManager::GetIncreasedDamageByEffect(UnitClass hittingClass, TeamsType hittingTeam, UnitRangeClass,
                                                float damage, const HittableObject& hitObject) const {
    const RoguelikeCardsHelperBase* cards = GameplaySceneManager::ActiveCards();
    if (hittingTeam == TeamsType::Enemy || !cards) {
        return 0;
    }
    float increase = 0;
    cards->ForEachActiveEffect<IncreaseDamageReceivedCardEffect>(
        [&](const IncreaseDamageReceivedCardEffect& e) {
            // Both filters must fit: the class that strikes and the class that is struck.
            if (ClassMatches(e.PlayerClassToIncreaseDamage(), hittingClass) &&
                ClassMatches(e.EnemyAffectedClass(), hitObject.CurrentClass())) {
                increase += e.DamageToIncrease(damage);
            }
        });
    return increase;
}

// Mirrors the increase, but the side that matters here is the one being hit.
float CombatManager::GetDecreasedDamageByEffect(UnitRangeClass hittingRangeClass, float damage,
                                                const HittableObject& hitObject) const {
    const RoguelikeCardsHelperBase* cards = GameplaySceneManager::ActiveCards();
    if (hitObject.CurrentTeam() == TeamsType::Enemy || !cards) {
        return 0;
    }
    float decrease = 0;
    cards->ForEachActiveEffect<DecreaseDamageReceivedCardEffect>(
        [&](const DecreaseDamageReceivedCardEffect& e) {
            // The effect's player class is compared with the unit being hit, and its range class
            // with the attacker.
            if (ClassMatches(e.PlayerClassToIncreaseDamage(), hitObject.CurrentClass()) &&
                RangeMatches(e.EnemyRangeClassAffected(), hittingRangeClass)) {
                decrease += e.DamageToDecrease(damage);
            }
        });
    return decrease;
}

float CombatManager::GetExplosionRadiusWithEffects(float baseRadius, UnitClass unitClass,
                                                   TeamsType unitTeam) const {
    const RoguelikeCardsHelperBase* cards = GameplaySceneManager::ActiveCards();
    if (unitTeam == TeamsType::Enemy || !cards) {
        return baseRadius;
    }
    float radius = baseRadius;
    cards->ForEachActiveEffect<IncreaseExplosionAreaEffect>([&](const IncreaseExplosionAreaEffect& e) {
        if (e.Affects(unitClass)) {
            // Each amount is taken from the base radius, so cards do not compound: base 2 with two
            // amounts of 0.5 gives 3 in whatever order they come.
            radius += e.GetIncreaseAmount(baseRadius);
        }
    });
    return radius;
}

} // namespace lanefront
