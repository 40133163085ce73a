#pragma once
// The encrypted store applied to the player record in "<data folder>/MainDatabase.dat".

#include <string>

namespace lanefront::Database {
class DatabaseData;
}

namespace QuillPackage::DatabaseAndData {

class AESDataClassesHelper {
public:
    static std::string DatabasePath();

    // Copies the nine fields into a fresh record and writes it. Nothing without an asset.
    static void SaveDataToDataBase(const lanefront::Database::DatabaseData* gameDataToSave);
    // When a record was read, overwrites the nine fields of the live record and returns true.
    // A file that cannot be read is moved aside (".unreadable") and logged, so that the next save
    // does not destroy it; the live record then starts over from its authored content.
    static bool LoadDataFromDataBase(lanefront::Database::DatabaseData* gameDataToOverride);
    static void DeleteDataBase();

    static constexpr const char* UNREADABLE_SUFFIX = ".unreadable";
};

} // namespace QuillPackage::DatabaseAndData
