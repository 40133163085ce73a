#pragma once
// The asset that holds the live player record. Its authored content is what a fresh install
// starts from; once loaded, its record is the one shared, changing copy for the whole process
// (the only asset anything writes).

#include "engine/data/DataAsset.h"
#include "persistence/DatabaseDataClass.h"

namespace lanefront::Database {

class DatabaseData : public engine::DataAsset {
public:
    void Read(engine::ObjectReader& reader) override;
    void Validate(engine::Validator& validator) const override;

    QuillPackage::DatabaseAndData::DatabaseDataClass databaseData;
};

} // namespace lanefront::Database
