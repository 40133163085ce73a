#include "roguelike/RoguelikeData.h"

#include "core/AuthoredLimits.h"
#include "engine/data/ObjectReader.h"
#include "roguelike/cards/RoguelikeCardData.h"

namespace lanefront {

void RogueLikeLevelData::Read(engine::ObjectReader& reader) {
    reader.Required("neededXp", neededXp);
    reader.Optional("forceRandomUnit", forceRandomUnit);
}

void RoguelikeData::Read(engine::ObjectReader& reader) {
    reader.Required("levels", levels);
    reader.Required("cardsData", cardsData);
    reader.Required("addRandomUnitCard", addRandomUnitCard);
    reader.Optional("maxCards", maxCards, 3);
    reader.Required("fallbackCard", fallbackCard);
}

void RoguelikeData::Validate(engine::Validator& validator) const {
    // The counter starts at level 1, so the first threshold is the second entry.
    if (levels.size() < 2) {
        validator.Error("levels", "the experience table needs at least two entries (entry 0 is never read)");
    }
    for (size_t i = 1; i < levels.size(); ++i) {
        if (levels[i].neededXp <= 0) {
            validator.Error("levels[" + std::to_string(i) + "].neededXp",
                            "must be above 0, or one kill would level up for ever");
        } else {
            validator.Range("levels[" + std::to_string(i) + "].neededXp", levels[i].neededXp, 1,
                            limits::MAX_PRICE);
        }
    }
    if (maxCards < 1) {
        validator.Error("maxCards", "an offer needs at least one card");
    } else {
        validator.Range("maxCards", maxCards, 1, limits::MAX_OFFER_CARDS);
    }
    for (size_t i = 0; i < cardsData.size(); ++i) {
        if (!cardsData[i]) {
            validator.Error("cardsData[" + std::to_string(i) + "]", "a card of the pool cannot be null");
        }
    }
    if (!fallbackCard) {
        validator.Error("fallbackCard", "an offer with no eligible card needs a card to fall back on");
    }
}

} // namespace lanefront
