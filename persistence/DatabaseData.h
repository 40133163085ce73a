#pragma once
// The asset that holds the live player record. Its authored content is what a fresh install
// starts from; once loaded, its record is the one shared, changing copy for the whole process.

#include "core/DataAsset.h"
#include "persistence/DatabaseDataClass.h"

namespace lanefront::Database {

class DatabaseData : public DataAsset {
public:
    QuillPackage::DatabaseAndData::DatabaseDataClass databaseData;
};

} // namespace lanefront::Database
