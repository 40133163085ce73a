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

namespace {

// Set when the save exists but cannot be opened: writing over it would destroy progress that
// may be intact, so this session plays on without saving.
std::string& SavingHeldBack() {
    static std::string reason;
    return reason;
}

void KeepAside(const std::string& path, const std::string& why, const std::string& then) {
    auto aside = engine::FileStorage::MoveAside(path, AESDataClassesHelper::UNREADABLE_SUFFIX);
    if (!aside) {
        engine::Log::Error("the save file " + path + " " + why +
                           " and could not be moved aside: " + aside.Error());
    } else {
        engine::Log::Error("the save file " + path + " " + why + "; kept it as " + aside.Value().string() +
                           " and " + then);
    }
}

} // namespace

void AESDataClassesHelper::SaveDataToDataBase(const lanefront::Database::DatabaseData* gameDataToSave) {
    if (!gameDataToSave || !SavingHeldBack().empty()) {
        return;
    }
    AESDataStorer::Save(&gameDataToSave->databaseData, DatabasePath());
}

bool AESDataClassesHelper::LoadDataFromDataBase(lanefront::Database::DatabaseData* gameDataToOverride) {
    std::string path = DatabasePath();
    SavingHeldBack().clear();
    // Only this process writes the save, and it is not writing now: any temporary file is what a
    // killed save left behind.
    if (auto removed = engine::FileStorage::RemoveStaleTemporaries(path); removed && removed.Value() > 0) {
        engine::Log::Info("removed " + std::to_string(removed.Value()) +
                          " temporary file(s) of interrupted saves next to " + path);
    }
    // Whatever is read below replaces this; whatever cannot be read leaves the new record.
    if (gameDataToOverride) {
        gameDataToOverride->StartNewRecord();
    }
    bool existed = engine::FileStorage::Exists(path);
    std::unique_ptr<DatabaseDataClass> loaded;
    std::vector<std::string> repairs;
    try {
        loaded = AESDataStorer::Load<DatabaseDataClass>(path, &repairs);
    } catch (const SaveFileAccessError& e) {
        SavingHeldBack() = e.what();
        engine::Log::Error("the save file " + path + " cannot be opened (" + e.what() +
                           "); it is left as it is and this session plays without saving");
        return false;
    } catch (const SaveFileError& e) {
        KeepAside(path, std::string("cannot be read (") + e.what() + ")", "started from a new record");
        return false;
    }
    if (!loaded) {
        if (existed) {
            engine::Log::Error("the save file " + path + " is empty; started from a new record");
        }
        return false;
    }
    if (!gameDataToOverride) {
        return false;
    }
    gameDataToOverride->databaseData = std::move(*loaded);
    if (!repairs.empty()) {
        for (const std::string& repair : repairs) {
            engine::Log::Error("the save file " + path + ": " + repair);
        }
        KeepAside(path,
                  "had " + std::to_string(repairs.size()) + " entr" + (repairs.size() == 1 ? "y" : "ies") +
                      " that could not be read",
                  "saved the rest");
        SaveDataToDataBase(gameDataToOverride);
    }
    return true;
}

void AESDataClassesHelper::DeleteDataBase() {
    AESDataStorer::Clean(DatabasePath());
}

} // namespace QuillPackage::DatabaseAndData
