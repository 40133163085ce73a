#pragma once
// The battle's experience table and card pool, authored in assets/data/roguelike/.

#include <cstdint>
#include <vector>

#include "engine/data/DataAsset.h"

namespace lanefront {

class AddRandomUnitRoguelikeCardData;
class RoguelikeCardDataBase;

// One row of the experience table.
struct RogueLikeLevelData {
    std::int32_t neededXp = 0;    // experience needed to leave this level
    bool forceRandomUnit = false; // the choice granted on reaching this level offers only new units
    std::int32_t NeededXP() const { return neededXp; }
    bool ForceRandomUnit() const { return forceRandomUnit; }
    void Read(engine::ObjectReader& reader);
};

class RoguelikeData : public engine::DataAsset {
public:
    // Indexed by level; entry 0 is never read (the counter starts at level 1).
    std::vector<RogueLikeLevelData> levels;
    std::vector<const RoguelikeCardDataBase*> cardsData;
    const AddRandomUnitRoguelikeCardData* addRandomUnitCard = nullptr;
    std::int32_t maxCards = 3;
    // Offered, whatever its conditions, when no card at all is eligible: an offer is never empty,
    // or the battle would stay paused for ever.
    const RoguelikeCardDataBase* fallbackCard = nullptr;

    const std::vector<RogueLikeLevelData>& Levels() const { return levels; }
    const std::vector<const RoguelikeCardDataBase*>& CardsData() const { return cardsData; }
    const AddRandomUnitRoguelikeCardData* AddRandomUnitCard() const { return addRandomUnitCard; }
    std::int32_t MaxCards() const { return maxCards; }
    const RoguelikeCardDataBase* FallbackCard() const { return fallbackCard; }

    void Read(engine::ObjectReader& reader) override;
    void Validate(engine::Validator& validator) const override;
};

} // namespace lanefront
