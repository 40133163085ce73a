#pragma once
// The upgrade cards: nineteen authored data kinds. Each makes a fresh effect (CardEffects.h) when
// it enters an offer; which effect kind is listed once, in the effect table (CardEffectKinds,
// in the game's registration file), named after the card's "type" with "Data" removed.
//   [SECTION] bases:     RoguelikeCardDataBase, IncreaseStatsCardDataBase
//   [SECTION] unit cards: add random, add specific, spawn random
//   [SECTION] stat cards: attack, maximum health, range, speed
//   [SECTION] rule cards: consulted by the battle rules while active
//   [SECTION] the effect table

#include <memory>
#include <string>
#include <vector>

#include "core/SharedTypes.h"
#include "engine/data/BehaviourTable.h"
#include "engine/data/DataAsset.h"

namespace lanefront {

class CardEffectBase;
class RoguelikeConditionData;

// [SECTION] bases

class RoguelikeCardDataBase : public engine::DataAsset {
public:
    std::string cardDescription; // for some kinds a format: {0} is the unit's name
    std::string cardIcon;        // sprite name; empty: no picture
    std::vector<const RoguelikeConditionData*> conditions;
    bool isOneTimeOnly = false;

    const std::string& CardDescription() const { return cardDescription; }
    const std::string& CardIcon() const { return cardIcon; }
    const std::vector<const RoguelikeConditionData*>& Conditions() const { return conditions; }
    bool IsOneTimeOnly() const { return isOneTimeOnly; }

    // A new effect of this card's kind, referring back to this asset. Random kinds draw here.
    std::unique_ptr<CardEffectBase> GetCardEffect() const;

    void Read(engine::ObjectReader& reader) override;
    // Refuses a card kind with no effect in the table.
    void Validate(engine::Validator& validator) const override;
};

class IncreaseStatsCardDataBase : public RoguelikeCardDataBase {
public:
    float statsPercentage = 0; // of the unit's base stat
    TeamsType affectedTeam = TeamsType::Player;
    UnitClass affectedClass = UnitClass::NONE;

    float StatsPercentage() const { return statsPercentage; }
    TeamsType AffectedTeam() const { return affectedTeam; }
    UnitClass AffectedClass() const { return affectedClass; }

    void Read(engine::ObjectReader& reader) override;
    void Validate(engine::Validator& validator) const override;
};

// [SECTION] unit cards

class AddRandomUnitRoguelikeCardData : public RoguelikeCardDataBase {};

class AddSpecificUnitRoguelikeCardData : public RoguelikeCardDataBase {
public:
    UnitClass unitClass = UnitClass::NONE;
    void Read(engine::ObjectReader& reader) override;
};

class SpawnRandomUnitRoguelikeCardData : public RoguelikeCardDataBase {
public:
    int amountToSpawn = 1;
    void Read(engine::ObjectReader& reader) override;
    void Validate(engine::Validator& validator) const override;
};

// [SECTION] stat cards

class IncreaseAttackRoguelikeCardData : public IncreaseStatsCardDataBase {};
class IncreaseMaxHealthRoguelikeCardData : public IncreaseStatsCardDataBase {};
class IncreaseRangeStatsRoguelikeCardData : public IncreaseStatsCardDataBase {};
class IncreaseSpeedRoguelikeCardData : public IncreaseStatsCardDataBase {};

// [SECTION] rule cards

class BlockHitsByRangeClassRoguelikeCardData : public RoguelikeCardDataBase {
public:
    float percentageToBlock = 0; // percentage points added to the block chance
    UnitClass playerClassToBlock = UnitClass::NONE;
    UnitRangeClass enemyRangeClassAffected = UnitRangeClass::None;
    void Read(engine::ObjectReader& reader) override;
    void Validate(engine::Validator& validator) const override;
};

class CashAmountRoguelikeCardData : public RoguelikeCardDataBase {
public:
    int amount = 0; // battle cash
    void Read(engine::ObjectReader& reader) override;
    void Validate(engine::Validator& validator) const override;
};

class DecreaseDamageReceivedRoguelikeCardData : public RoguelikeCardDataBase {
public:
    float percentageToDecrease = 0;
    UnitClass playerClassToReceiveLessDamage = UnitClass::NONE;
    UnitRangeClass enemyRangeClassAffected = UnitRangeClass::None;
    void Read(engine::ObjectReader& reader) override;
    void Validate(engine::Validator& validator) const override;
};

class DecreaseUnitPriceRoguelikeCardData : public RoguelikeCardDataBase {
public:
    int amountToDecrease = 0; // battle cash off each purchase
    UnitClass affectedClass = UnitClass::NONE;
    void Read(engine::ObjectReader& reader) override;
    void Validate(engine::Validator& validator) const override;
};

class DoubleActionRogueLikeCardData : public RoguelikeCardDataBase {
public:
    UnitClass classToDoubleHit = UnitClass::NONE; // NONE: every kind
    void Read(engine::ObjectReader& reader) override;
};

class HideTargetRoguelikeCardData : public RoguelikeCardDataBase {
public:
    UnitClass classToHide = UnitClass::NONE;
    UnitRangeClass affectedEnemyRangeClass = UnitRangeClass::None;
    void Read(engine::ObjectReader& reader) override;
};

class IncreaseCashProductionRoguelikeCardData : public RoguelikeCardDataBase {
public:
    float timePercentageToDecrease = 0; // of what is left of the interval
    void Read(engine::ObjectReader& reader) override;
    void Validate(engine::Validator& validator) const override;
};

class IncreaseDamageReceivedRoguelikeCardData : public RoguelikeCardDataBase {
public:
    float percentageToIncrease = 0;
    UnitClass enemyAffectedClass = UnitClass::NONE;
    UnitClass playerClassToIncreaseDamage = UnitClass::NONE;
    void Read(engine::ObjectReader& reader) override;
    void Validate(engine::Validator& validator) const override;
};

class IncreaseExplosionAreaRoguelikeCardData : public RoguelikeCardDataBase {
public:
    float percentageToIncrease = 0; // of the base radius
    std::vector<UnitClass> affectedPlayerClasses;
    void Read(engine::ObjectReader& reader) override;
    void Validate(engine::Validator& validator) const override;
};

class IncreaseSpawnAmountRoguelikeCardData : public RoguelikeCardDataBase {
public:
    int amountToIncrease = 0; // soldiers per purchase
    UnitClass affectedClass = UnitClass::NONE;
    void Read(engine::ObjectReader& reader) override;
    void Validate(engine::Validator& validator) const override;
};

class IncreaseXPGainedRoguelikeCardData : public RoguelikeCardDataBase {
public:
    float percentageToIncrease = 0;
    void Read(engine::ObjectReader& reader) override;
    void Validate(engine::Validator& validator) const override;
};

class ProjectilePenetrationRoguelikeCardData : public RoguelikeCardDataBase {
public:
    int amountToIncrease = 0; // extra units a projectile passes through
    UnitClass affectedClass = UnitClass::NONE;
    void Read(engine::ObjectReader& reader) override;
    void Validate(engine::Validator& validator) const override;
};

// [SECTION] the effect table

using CardEffectKindTable = engine::BehaviourTable<RoguelikeCardDataBase, CardEffectBase>;
const CardEffectKindTable& CardEffectKinds();

} // namespace lanefront
