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
    const DatabaseDataClass& live = gameDataToSave->databaseData;
    DatabaseDataClass copy;
    copy.CurrentLevel = live.CurrentLevel;
    copy.UnlockedUnits = live.UnlockedUnits;
    copy.SelectedLevel = live.SelectedLevel;
    copy.CurrentPlayingLevelKey = live.CurrentPlayingLevelKey;
    copy.StateSaveData = live.StateSaveData;
    copy.UnlockedUnitOnLastGame = live.UnlockedUnitOnLastGame;
    copy.ItemsAmount = live.ItemsAmount;
    copy.LevelsPlayedOnAllEnvironments = live.LevelsPlayedOnAllEnvironments;
    copy.IsFirstTime = live.IsFirstTime;
    AESDataStorer::Save(&copy, DatabasePath());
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
    DatabaseDataClass& live = gameDataToOverride->databaseData;
    live.CurrentLevel = loaded->CurrentLevel;
    live.UnlockedUnits = std::move(loaded->UnlockedUnits);
    live.SelectedLevel = loaded->SelectedLevel;
    live.CurrentPlayingLevelKey = std::move(loaded->CurrentPlayingLevelKey);
    live.StateSaveData = std::move(loaded->StateSaveData);
    live.UnlockedUnitOnLastGame = loaded->UnlockedUnitOnLastGame;
    live.ItemsAmount = std::move(loaded->ItemsAmount);
    live.LevelsPlayedOnAllEnvironments = loaded->LevelsPlayedOnAllEnvironments;
    live.IsFirstTime = loaded->IsFirstTime;
    return true;
}

void AESDataClassesHelper::DeleteDataBase() {
    AESDataStorer::Clean(DatabasePath());
}

} // namespace QuillPackage::DatabaseAndData
