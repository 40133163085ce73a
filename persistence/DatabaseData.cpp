#include "persistence/DatabaseData.h"

#include "engine/data/ObjectReader.h"

namespace lanefront::Database {

void DatabaseData::Read(engine::ObjectReader& reader) {
    auto& r = databaseData;
    reader.Optional("CurrentLevel", r.CurrentLevel);
    reader.Optional("UnlockedUnits", r.UnlockedUnits);
    reader.Optional("CurrentPlayingLevelKey", r.CurrentPlayingLevelKey);
    reader.Optional("UnlockedUnitOnLastGame", r.UnlockedUnitOnLastGame);
    reader.Optional("ItemsAmount", r.ItemsAmount);
    reader.Optional("LevelsPlayedOnAllEnvironments", r.LevelsPlayedOnAllEnvironments);
    reader.Optional("IsFirstTime", r.IsFirstTime);
    startingRecord_ = r;
    hasStartingRecord_ = true;
}

void DatabaseData::Validate(engine::Validator& validator) const {
    if (!databaseData.IsFirstTime) {
        validator.Error("IsFirstTime", "must be true: a fresh install has to grant the starting unit");
    }
}

} // namespace lanefront::Database
