#pragma once
// What a chosen upgrade card does. An effect is made when its card enters an offer (a random
// kind draws its unit then, once); if chosen it joins the active list for the rest of the battle
// and either acts at once (OnActiveEffect) or is read by the battle rule it names, at the moment
// the rule needs it. Effects hold nothing but their card and their draw.
//   [SECTION] bases:       CardEffectBase, StatsChangeEffectBase
//   [SECTION] unit cards:  add random, add specific, spawn random
//   [SECTION] stat cards:  attack, maximum health, range, speed
//   [SECTION] rule cards:  read by the battle rules through the active helper

#include <optional>
#include <string>
#include <vector>

#include "core/SharedTypes.h"
#include "persistence/DatabaseDataClass.h"
#include "roguelike/cards/RoguelikeCardData.h"

namespace lanefront {

class UnitBase;
class UnitInfo;

// [SECTION] bases

class CardEffectBase {
public:
    static constexpr const char* PERCENTAGE_AMOUNT_FORMAT = "{0}%";
    static constexpr const char* ADDITIONAL_AMOUNT_FORMAT = "+{0}";

    explicit CardEffectBase(const RoguelikeCardDataBase& data) : CardData(&data) {}
    virtual ~CardEffectBase() = default;
    CardEffectBase(const CardEffectBase&) = delete;
    CardEffectBase& operator=(const CardEffectBase&) = delete;

    const RoguelikeCardDataBase* CardData;

    virtual std::string CardDescription() const { return CardData->cardDescription; }
    // Called once, when the card is chosen and has joined the active list.
    virtual void OnActiveEffect() {}
    // Identity of the card asset, not equality of contents.
    virtual bool IsSameEffect(const RoguelikeCardDataBase& data) const { return CardData == &data; }
    // The unit kinds the card is about; none for cards about no unit.
    virtual std::optional<std::vector<UnitClass>> AffectedClasses() const { return std::nullopt; }
    virtual std::string GetAmountToChangeText() const = 0;
    // The effect kind's name, for the report ("IncreaseAttackCardEffect").
    std::string EffectKindName() const;
};

class StatsChangeEffectBase : public CardEffectBase {
public:
    explicit StatsChangeEffectBase(const IncreaseStatsCardDataBase& data) : CardEffectBase(data) {}
    const IncreaseStatsCardDataBase& StatsData() const {
        return static_cast<const IncreaseStatsCardDataBase&>(*CardData);
    }
    TeamsType AffectedTeam() const { return StatsData().affectedTeam; }
    UnitClass AffectedClass() const { return StatsData().affectedClass; }
    // The same team and class filter for units on the field and units spawned later.
    bool Applies(const UnitBase& unit) const;

    void OnActiveEffect() override;
    std::string GetAmountToChangeText() const override;
    std::optional<std::vector<UnitClass>> AffectedClasses() const override {
        return std::vector<UnitClass>{AffectedClass()};
    }
    virtual void ChangeStats(UnitBase& unit) const = 0;

protected:
    // The share of a base stat this card adds.
    float Share(float baseValue) const { return baseValue * StatsData().statsPercentage / 100.0f; }
};

// [SECTION] unit cards

class AddRandomUnitCardEffect : public CardEffectBase {
public:
    // Draws among the units that can still be added; NONE when there is none (the offer rules
    // keep such a card out of an offer).
    explicit AddRandomUnitCardEffect(const AddRandomUnitRoguelikeCardData& data);
    UnitClass RandomClass = UnitClass::NONE;

    std::string CardDescription() const override;
    void OnActiveEffect() override;
    bool IsSameEffect(const RoguelikeCardDataBase&) const override { return false; }
    std::optional<std::vector<UnitClass>> AffectedClasses() const override {
        return std::vector<UnitClass>{RandomClass};
    }
    std::string GetAmountToChangeText() const override;
};

class AddSpecificUnitCardEffect : public CardEffectBase {
public:
    explicit AddSpecificUnitCardEffect(const AddSpecificUnitRoguelikeCardData& data) : CardEffectBase(data) {}
    const AddSpecificUnitRoguelikeCardData& Data() const {
        return static_cast<const AddSpecificUnitRoguelikeCardData&>(*CardData);
    }
    UnitClass SpecificClass() const { return Data().unitClass; }

    std::string CardDescription() const override;
    void OnActiveEffect() override;
    bool IsSameEffect(const RoguelikeCardDataBase&) const override { return false; }
    std::optional<std::vector<UnitClass>> AffectedClasses() const override {
        return std::vector<UnitClass>{SpecificClass()};
    }
    std::string GetAmountToChangeText() const override;
};

class SpawnRandomUnitCardEffect : public CardEffectBase {
public:
    // Draws from the battle's deck at the player's levels; none when the deck is empty.
    explicit SpawnRandomUnitCardEffect(const SpawnRandomUnitRoguelikeCardData& data);
    const UnitInfo* randomUnit = nullptr;
    UnitClass RandomClass() const;
    int AmountToSpawn() const {
        return static_cast<const SpawnRandomUnitRoguelikeCardData&>(*CardData).amountToSpawn;
    }

    void OnActiveEffect() override;
    std::optional<std::vector<UnitClass>> AffectedClasses() const override {
        return std::vector<UnitClass>{RandomClass()};
    }
    std::string GetAmountToChangeText() const override;
};

// [SECTION] stat cards

class IncreaseAttackCardEffect : public StatsChangeEffectBase {
public:
    using StatsChangeEffectBase::StatsChangeEffectBase;
    void ChangeStats(UnitBase& unit) const override;
};

// Keeps the unit's share of its health, so a fresh unit spawns full and a hurt one stays hurt.
class IncreaseMaxHealthCardEffect : public StatsChangeEffectBase {
public:
    using StatsChangeEffectBase::StatsChangeEffectBase;
    void ChangeStats(UnitBase& unit) const override;
};

class IncreaseRangeCardEffect : public StatsChangeEffectBase {
public:
    using StatsChangeEffectBase::StatsChangeEffectBase;
    void ChangeStats(UnitBase& unit) const override;
};

// The agent and the walk animation follow the new speed at once.
class IncreaseSpeedCardEffect : public StatsChangeEffectBase {
public:
    using StatsChangeEffectBase::StatsChangeEffectBase;
    void ChangeStats(UnitBase& unit) const override;
};

// [SECTION] rule cards

// A typed view of the card under the name the rules read.
template <class Data>
class RuleCardEffect : public CardEffectBase {
public:
    explicit RuleCardEffect(const Data& data) : CardEffectBase(data) {}
    const Data& Card() const { return static_cast<const Data&>(*CardData); }
};

class BlockHitsByRangeClassEffect : public RuleCardEffect<BlockHitsByRangeClassRoguelikeCardData> {
public:
    using RuleCardEffect::RuleCardEffect;
    float PercentageToBlock() const { return Card().percentageToBlock; }
    UnitClass PlayerClassToBlock() const { return Card().playerClassToBlock; }
    UnitRangeClass EnemyRangeClassAffected() const { return Card().enemyRangeClassAffected; }
    std::string CardDescription() const override;
    std::optional<std::vector<UnitClass>> AffectedClasses() const override {
        return std::vector<UnitClass>{PlayerClassToBlock()};
    }
    std::string GetAmountToChangeText() const override;
};

class CashAmountCardEffect : public RuleCardEffect<CashAmountRoguelikeCardData> {
public:
    using RuleCardEffect::RuleCardEffect;
    int Amount() const { return Card().amount; }
    void OnActiveEffect() override;
    std::string GetAmountToChangeText() const override;
};

class DecreaseDamageReceivedCardEffect : public RuleCardEffect<DecreaseDamageReceivedRoguelikeCardData> {
public:
    using RuleCardEffect::RuleCardEffect;
    float PercentageToDecrease() const { return Card().percentageToDecrease; }
    UnitClass PlayerClassToIncreaseDamage() const { return Card().playerClassToReceiveLessDamage; }
    UnitRangeClass EnemyRangeClassAffected() const { return Card().enemyRangeClassAffected; }
    float DamageToDecrease(float totalDamage) const { return PercentageToDecrease() / 100.0f * totalDamage; }
    std::optional<std::vector<UnitClass>> AffectedClasses() const override {
        return std::vector<UnitClass>{PlayerClassToIncreaseDamage()};
    }
    std::string GetAmountToChangeText() const override;
};

class DecreaseUnitPriceCardEffect : public RuleCardEffect<DecreaseUnitPriceRoguelikeCardData> {
public:
    using RuleCardEffect::RuleCardEffect;
    UnitClass AffectedClass() const { return Card().affectedClass; }
    int AmountToDecrease() const { return Card().amountToDecrease; }
    void OnActiveEffect() override;
    std::string GetAmountToChangeText() const override { return {}; }
};

class DoubleActionCardEffect : public RuleCardEffect<DoubleActionRogueLikeCardData> {
public:
    using RuleCardEffect::RuleCardEffect;
    UnitClass ClassToDoubleHit() const { return Card().classToDoubleHit; }
    std::optional<std::vector<UnitClass>> AffectedClasses() const override {
        return std::vector<UnitClass>{ClassToDoubleHit()};
    }
    std::string GetAmountToChangeText() const override { return {}; }
};

class HideTargetCardEffect : public RuleCardEffect<HideTargetRoguelikeCardData> {
public:
    using RuleCardEffect::RuleCardEffect;
    UnitClass PlayerClassToHide() const { return Card().classToHide; }
    UnitRangeClass AffectedEnemyRangeClass() const { return Card().affectedEnemyRangeClass; }
    std::optional<std::vector<UnitClass>> AffectedClasses() const override {
        return std::vector<UnitClass>{PlayerClassToHide()};
    }
    std::string GetAmountToChangeText() const override { return {}; }
};

class IncreaseCashProductionCardEffect : public RuleCardEffect<IncreaseCashProductionRoguelikeCardData> {
public:
    using RuleCardEffect::RuleCardEffect;
    float TimePercentageToDecrease() const { return Card().timePercentageToDecrease; }
    float TimeToDecrease(float baseProductionValue) const {
        return TimePercentageToDecrease() / 100.0f * baseProductionValue;
    }
    std::string GetAmountToChangeText() const override;
};

class IncreaseDamageReceivedCardEffect : public RuleCardEffect<IncreaseDamageReceivedRoguelikeCardData> {
public:
    using RuleCardEffect::RuleCardEffect;
    float PercentageToIncrease() const { return Card().percentageToIncrease; }
    UnitClass EnemyAffectedClass() const { return Card().enemyAffectedClass; }
    UnitClass PlayerClassToIncreaseDamage() const { return Card().playerClassToIncreaseDamage; }
    float DamageToIncrease(float totalDamage) const { return PercentageToIncrease() / 100.0f * totalDamage; }
    std::optional<std::vector<UnitClass>> AffectedClasses() const override {
        return std::vector<UnitClass>{PlayerClassToIncreaseDamage()};
    }
    std::string GetAmountToChangeText() const override;
};

class IncreaseExplosionAreaEffect : public RuleCardEffect<IncreaseExplosionAreaRoguelikeCardData> {
public:
    using RuleCardEffect::RuleCardEffect;
    float PercentageToIncrease() const { return Card().percentageToIncrease; }
    const std::vector<UnitClass>& AffectedPlayerClasses() const { return Card().affectedPlayerClasses; }
    float GetIncreaseAmount(float baseRadius) const { return PercentageToIncrease() / 100.0f * baseRadius; }
    // Whether explosions of this kind grow (a list holding NONE means every kind).
    bool Affects(UnitClass unitClass) const;
    std::optional<std::vector<UnitClass>> AffectedClasses() const override { return AffectedPlayerClasses(); }
    std::string GetAmountToChangeText() const override;
};

class IncreaseSpawnAmountCardEffect : public RuleCardEffect<IncreaseSpawnAmountRoguelikeCardData> {
public:
    using RuleCardEffect::RuleCardEffect;
    UnitClass AffectedClass() const { return Card().affectedClass; }
    int AmountToIncrease() const { return Card().amountToIncrease; }
    void OnActiveEffect() override;
    std::optional<std::vector<UnitClass>> AffectedClasses() const override {
        return std::vector<UnitClass>{AffectedClass()};
    }
    std::string GetAmountToChangeText() const override;
};

class IncreaseXPGainedCardEffect : public RuleCardEffect<IncreaseXPGainedRoguelikeCardData> {
public:
    using RuleCardEffect::RuleCardEffect;
    float PercentageToIncrease() const { return Card().percentageToIncrease; }
    float MultiplierToIncrease(float baseProductionValue) const {
        return PercentageToIncrease() / 100.0f * baseProductionValue;
    }
    std::string GetAmountToChangeText() const override;
};

class ProjectilePenetrationCardEffect : public RuleCardEffect<ProjectilePenetrationRoguelikeCardData> {
public:
    using RuleCardEffect::RuleCardEffect;
    UnitClass AffectedClass() const { return Card().affectedClass; }
    int AmountToIncrease() const { return Card().amountToIncrease; }
    std::optional<std::vector<UnitClass>> AffectedClasses() const override {
        return std::vector<UnitClass>{AffectedClass()};
    }
    std::string GetAmountToChangeText() const override;
};

} // namespace lanefront
