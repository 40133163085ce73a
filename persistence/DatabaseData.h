#pragma once
// The asset that holds the live player record. Its authored content is what a fresh install
// starts from; once loaded, its record is the one changing copy of the game that loaded it (the
// only asset anything writes). Assets outlive the games of a process (tests, benchmarks, the
// simulator play many), so every load starts over from the authored record: a game without a
// readable save must not inherit the progress of the game played before it.

#include "engine/data/DataAsset.h"
#include "persistence/DatabaseDataClass.h"

namespace lanefront::Database {

class DatabaseData : public engine::DataAsset {
public:
    void Read(engine::ObjectReader& reader) override;
    void Validate(engine::Validator& validator) const override;

    // Puts the authored record back in place of the live one. An asset made in code rather
    // than read starts from its record as it stands at its first load.
    void StartNewRecord() {
        if (!hasStartingRecord_) {
            startingRecord_ = databaseData;
            hasStartingRecord_ = true;
        }
        databaseData = startingRecord_;
    }

    QuillPackage::DatabaseAndData::DatabaseDataClass databaseData;

private:
    QuillPackage::DatabaseAndData::DatabaseDataClass startingRecord_;
    bool hasStartingRecord_ = false;
};

} // namespace lanefront::Database
