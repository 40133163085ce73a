/*
 * Turns authored rewards into changes of the player database. A reward's ClaimReward first asks
 * CanClaim, which makes the claimer if there is none yet, and then lets that claimer write the
 * item amount or the unit unlock. The Read and Validate methods load the authored fields and
 * report values a reward must not have.
 */
#include "meta/RewardDataBase.h"

#include "core/AuthoredLimits.h"
#include "engine/data/ObjectReader.h"
#include "persistence/PlayerDataBase.h"

namespace lanefront {

void ItemRewardClaimer::ClaimReward(const ItemRewardData& rewardData) {
    // CanClaimReward for items does not look at the database, so its absence has to be handled
    // here.
    if (PlayerDataBase* db = PlayerDataBase::Instance()) {
        db->AddItem(rewardData.ItemAmount());
    }
}

void UnitRewardClaimer::ClaimReward(const UnitRewardData& rewardData) {
    if (PlayerDataBase* db = PlayerDataBase::Instance()) {
        // Ownership is not checked again here; UnitRewardData::ClaimReward has already asked
        // CanClaim.
        db->UnlockUnit(rewardData.UnitToUnlock(), 1);
    }
}

bool UnitRewardClaimer::CanClaimReward(const UnitRewardData& rewardData) {
    PlayerDataBase* db = PlayerDataBase::Instance();
    // Without a database nothing can be claimed, since ownership cannot be known.
    return db && !db->GetUnlockedUnit(rewardData.UnitToUnlock());
}

bool ItemRewardData::CanClaim() const {
    if (!rewardClaimer) {
        rewardClaimer = std::make_shared<ItemRewardClaimer>();
    }
    return rewardClaimer->CanClaimReward(*this);
}

void ItemRewardData::ClaimReward() const {
    // CanClaim must come first even though items are claimable at any time: it creates the
    // rewardClaimer used on the next line.
    if (CanClaim()) {
        rewardClaimer->ClaimReward(*this);
    }
}

bool UnitRewardData::CanClaim() const {
    if (!rewardClaimer) {
        rewardClaimer = std::make_shared<UnitRewardClaimer>();
    }
    return rewardClaimer->CanClaimReward(*this);
}

void UnitRewardData::ClaimReward() const {
    if (CanClaim()) {
        rewardClaimer->ClaimReward(*this);
    }
}

// [SECTION] authored fields

void ItemRewardData::Read(engine::ObjectReader& reader) {
    reader.Required("itemAmount", itemAmount);
}

void UnitRewardData::Read(engine::ObjectReader& reader) {
    reader.Required("unitToUnlock", unitToUnlock);
}

void ItemRewardData::Validate(engine::Validator& validator) const {
    validator.Range("itemAmount.Amount", ItemAmount().Amount, 0, limits::MAX_PRICE);
}

void UnitRewardData::Validate(engine::Validator& validator) const {
    // NONE is the field's initial value, so a kind left at it is reported too.
    if (unitToUnlock == UnitClass::NONE || unitToUnlock == UnitClass::Base) {
        validator.Error("unitToUnlock", "must be a unit kind a player can own");
    }
}

} // namespace lanefront
