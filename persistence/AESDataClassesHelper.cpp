#include "persistence/AESDataClassesHelper.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileStorage.h"
#include "persistence/AESDataStorer.h"
#include "persistence/DatabaseData.h"
#include "persistence/PlayerKeysData.h"

namespace QuillPackage::DatabaseAndData {

std::string AESDataClassesHelper::DatabasePath() {
    auto folder = engine::DataFolder::Get();
    if (!folder) {
        // The write that follows fails and is logged with this reason.
        engine::Log::Error(folder.Error());
        return std::string("<no data folder>") + lanefront::PlayerKeysData::DataBase::databaseFileName;
    }
    return folder.Value().string() + lanefront::PlayerKeysData::DataBase::databaseFileName;
}

void AESDataClassesHelper::SaveDataToDataBase(const lanefront::Database::DatabaseData* gameDataToSave) {
    if (!gameDataToSave) {
        return;
    }
    AESDataStorer::Save(&gameDataToSave->databaseData, DatabasePath());
}

bool AESDataClassesHelper::LoadDataFromDataBase(lanefront::Database::DatabaseData* gameDataToOverride) {
    std::string path = DatabasePath();
    std::unique_ptr<DatabaseDataClass> loaded;
    try {
        loaded = AESDataStorer::Load<DatabaseDataClass>(path);
    } catch (const SaveFileError& e) {
        auto aside = engine::FileStorage::MoveAside(path, UNREADABLE_SUFFIX);
        if (!aside) {
            engine::Log::Error("the save file " + path + " cannot be read (" + e.what() +
                               ") and could not be moved aside: " + aside.Error());
        } else {
            engine::Log::Error("the save file " + path + " cannot be read (" + e.what() + "); kept it as " +
                               aside.Value().string() + " and started from a new record");
        }
        return false;
    }
    if (!loaded || !gameDataToOverride) {
        return false;
    }
    gameDataToOverride->databaseData = std::move(*loaded);
    return true;
}

void AESDataClassesHelper::DeleteDataBase() {
    AESDataStorer::Clean(DatabasePath());
}

} // namespace QuillPackage::DatabaseAndData
