#pragma once
// What winning a level grants. Each reward kind grants itself through a claimer of its kind,
// made on first use, which also decides whether it may be granted.

#include <memory>

#include "engine/data/DataAsset.h"
#include "persistence/DatabaseDataClass.h"

namespace lanefront {

class RewardDataBase : public engine::DataAsset {
public:
    virtual void ClaimReward() const = 0;
    virtual bool CanClaim() const = 0;
};

template <class T>
class RewardClaimerBase {
public:
    virtual ~RewardClaimerBase() = default;
    virtual void ClaimReward(const T& rewardData) = 0;
    virtual bool CanClaimReward(const T& rewardData) = 0;
};

class ItemRewardData;
class UnitRewardData;

class ItemRewardClaimer : public RewardClaimerBase<ItemRewardData> {
public:
    void ClaimReward(const ItemRewardData& rewardData) override;
    bool CanClaimReward(const ItemRewardData&) override { return true; }
};

class UnitRewardClaimer : public RewardClaimerBase<UnitRewardData> {
public:
    void ClaimReward(const UnitRewardData& rewardData) override;
    // Only while the player does not own the kind, so a reward never resets an owned level.
    bool CanClaimReward(const UnitRewardData& rewardData) override;
};

class ItemRewardData : public RewardDataBase {
public:
    void Read(engine::ObjectReader& reader) override;
    void Validate(engine::Validator& validator) const override;
    void ClaimReward() const override;
    bool CanClaim() const override;
    const S_ItemAmount& ItemAmount() const { return itemAmount; }

    S_ItemAmount itemAmount;

private:
    mutable std::shared_ptr<ItemRewardClaimer> rewardClaimer;
};

class UnitRewardData : public RewardDataBase {
public:
    void Read(engine::ObjectReader& reader) override;
    void Validate(engine::Validator& validator) const override;
    void ClaimReward() const override;
    bool CanClaim() const override;
    UnitClass UnitToUnlock() const { return unitToUnlock; }

    UnitClass unitToUnlock = UnitClass::NONE;

private:
    mutable std::shared_ptr<UnitRewardClaimer> rewardClaimer;
};

} // namespace lanefront
