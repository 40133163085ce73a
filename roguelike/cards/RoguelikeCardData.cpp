/*
 * Reads upgrade cards from authored data, checks them and turns a card into its effect. Each
 * derived Read calls its base first, so the shared fields come before the card's own, which are
 * all required. The quoted names are the keys looked up in the data, so renaming one means
 * changing the data too. Validate and GetCardEffect use the same table of effect kinds.
 */
#include "roguelike/cards/RoguelikeCardData.h"

#include "engine/data/ObjectReader.h"
#include "roguelike/RoguelikeConditions.h"
#include "roguelike/cards/CardEffects.h"

namespace lanefront {

// [SECTION] bases

std::unique_ptr<CardEffectBase> RoguelikeCardDataBase::GetCardEffect() const {
    // Each call makes a new effect owned by the caller, and a random kind draws its unit again, so
    // two calls can differ. The effect keeps a pointer to this card, so the card must outlive it.
    return CardEffectKinds().Create(*this);
}

void RoguelikeCardDataBase::Read(engine::ObjectReader& reader) {
    // Of the shared fields only the description must be present.
    reader.Required("cardDescription", cardDescription);
    reader.Optional("cardIcon", cardIcon);
    reader.Optional("conditions", conditions);
    reader.Optional("isOneTimeOnly", isOneTimeOnly);
}

void RoguelikeCardDataBase::Validate(engine::Validator& validator) const {
    CardEffectKinds().Check(*this, validator, "card effect");
    // An empty list passes. The index goes into the path, so a null in third place is reported at
    // conditions[2].
    for (size_t i = 0; i < conditions.size(); ++i) {
        if (!conditions[i]) {
            validator.Error("conditions[" + std::to_string(i) + "]", "a card condition cannot be null");
        }
    }
}

void IncreaseStatsCardDataBase::Read(engine::ObjectReader& reader) {
    // Team and class feed the filter in Applies, and the percentage feeds Share. A card meant for
    // everyone has to say NONE, since neither field can be left out.
    RoguelikeCardDataBase::Read(reader);
    reader.Required("statsPercentage", statsPercentage);
    reader.Required("affectedTeam", affectedTeam);
    reader.Required("affectedClass", affectedClass);
}

// [SECTION] unit cards

void AddSpecificUnitRoguelikeCardData::Read(engine::ObjectReader& reader) {
    RoguelikeCardDataBase::Read(reader);
    reader.Required("unitClass", unitClass);
}

void SpawnRandomUnitRoguelikeCardData::Read(engine::ObjectReader& reader) {
    RoguelikeCardDataBase::Read(reader);
    // Used directly as the number of spawns in the effect's loop.
    reader.Required("amountToSpawn", amountToSpawn);
}

// [SECTION] rule cards

void BlockHitsByRangeClassRoguelikeCardData::Read(engine::ObjectReader& reader) {
    RoguelikeCardDataBase::Read(reader);
    // Handed to the battle rule unscaled, in percent.
    reader.Required("percentageToBlock", percentageToBlock);
    reader.Required("playerClassToBlock", playerClassToBlock);
    reader.Required("enemyRangeClassAffected", enemyRangeClassAffected);
}

void CashAmountRoguelikeCardData::Read(engine::ObjectReader& reader) {
    RoguelikeCardDataBase::Read(reader);
    reader.Required("amount", amount);
}

void DecreaseDamageReceivedRoguelikeCardData::Read(engine::ObjectReader& reader) {
    RoguelikeCardDataBase::Read(reader);
    // DamageToDecrease gives the part to take off, not what remains: 25 percent of 40 damage is
    // 10.
    reader.Required("percentageToDecrease", percentageToDecrease);
    reader.Required("playerClassToReceiveLessDamage", playerClassToReceiveLessDamage);
    reader.Required("enemyRangeClassAffected", enemyRangeClassAffected);
}

void DecreaseUnitPriceRoguelikeCardData::Read(engine::ObjectReader& reader) {
    RoguelikeCardDataBase::Read(reader);
    // A whole amount, not a percentage. The effect's amount text is empty, so the description has
    // to tell the player the figure.
    reader.Required("amountToDecrease", amountToDecrease);
    reader.Required("affectedClass", affectedClass);
}

void DoubleActionRogueLikeCardData::Read(engine::ObjectReader& reader) {
    RoguelikeCardDataBase::Read(reader);
    reader.Required("classToDoubleHit", classToDoubleHit);
}

void HideTargetRoguelikeCardData::Read(engine::ObjectReader& reader) {
    RoguelikeCardDataBase::Read(reader);
    reader.Required("classToHide", classToHide);
    reader.Required("affectedEnemyRangeClass", affectedEnemyRangeClass);
}

void IncreaseCashProductionRoguelikeCardData::Read(engine::ObjectReader& reader) {
    RoguelikeCardDataBase::Read(reader);
    reader.Required("timePercentageToDecrease", timePercentageToDecrease);
}

void IncreaseDamageReceivedRoguelikeCardData::Read(engine::ObjectReader& reader) {
    RoguelikeCardDataBase::Read(reader);
    reader.Required("percentageToIncrease", percentageToIncrease);
    // The enemy and player classes are separate conditions for the rule, but AffectedClasses
    // reports only the player's.
    reader.Required("enemyAffectedClass", enemyAffectedClass);
    reader.Required("playerClassToIncreaseDamage", playerClassToIncreaseDamage);
}

void IncreaseExplosionAreaRoguelikeCardData::Read(engine::ObjectReader& reader) {
    RoguelikeCardDataBase::Read(reader);
    reader.Required("percentageToIncrease", percentageToIncrease);
    // A list, unlike the single class of other cards; NONE inside it stands for every kind.
    reader.Required("affectedPlayerClasses", affectedPlayerClasses);
}

void IncreaseSpawnAmountRoguelikeCardData::Read(engine::ObjectReader& reader) {
    RoguelikeCardDataBase::Read(reader);
    reader.Required("amountToIncrease", amountToIncrease);
    reader.Required("affectedClass", affectedClass);
}

void IncreaseXPGainedRoguelikeCardData::Read(engine::ObjectReader& reader) {
    RoguelikeCardDataBase::Read(reader);
    // MultiplierToIncrease returns only the extra part: 50 percent on a base of 2 gives 1.
    reader.Required("percentageToIncrease", percentageToIncrease);
}

void ProjectilePenetrationRoguelikeCardData::Read(engine::ObjectReader& reader) {
    RoguelikeCardDataBase::Read(reader);
    reader.Required("amountToIncrease", amountToIncrease);
    reader.Required("affectedClass", affectedClass);
}

} // namespace lanefront
