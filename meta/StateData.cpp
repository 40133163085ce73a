/*
 * Loads the authored fields of a campaign state and checks them, with no check returning early, so
 * that one pass can report several errors.
 */
#include "meta/StateData.h"

#include "battle/LevelData.h"

#include "core/AuthoredLimits.h"
#include "engine/data/ObjectReader.h"

namespace lanefront {

void StateData::Read(engine::ObjectReader& reader) {
    reader.Required("stateName", stateName);
    reader.Required("stateKey", stateKey);
    reader.Required("softCurrencyPerKill", softCurrencyPerKill);
    reader.Required("levelData", levelData);
}

void StateData::Validate(engine::Validator& validator) const {
    if (stateKey.empty()) {
        validator.Error("stateKey", "must not be empty: it joins the state with its saved progress");
    }
    // StatesManager passes over a state without levels when it looks for the next one to play.
    if (levelData.empty()) {
        validator.Error("levelData", "a state needs at least one level");
    }
    for (size_t i = 0; i < levelData.size(); ++i) {
        // StatesManager takes a null entry for no level to play, so a null at the next index to
        // win would send it on to the following state.
        if (!levelData[i]) {
            validator.Error("levelData[" + std::to_string(i) + "]", "must name a level, not null");
        }
    }
    validator.Range("softCurrencyPerKill", softCurrencyPerKill, 0, limits::MAX_PRICE);
}

} // namespace lanefront
