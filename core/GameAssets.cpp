/*
 * Builds the two registries and a database over them, loads asset folders into it and hands back
 * the errors. Loading also points the save data's id lookup at this database. The constructor
 * fills both registries before the database is made from them.
 */
#include "core/GameAssets.h"

#include "battle/LevelData.h"
#include "meta/StateData.h"
#include "persistence/DatabaseDataClass.h"

namespace lanefront {

GameAssets::GameAssets() {
    RegisterGameAssetKinds(assetKinds_);
    RegisterGameComponentKinds(componentKinds_);
    database_ = std::make_unique<engine::AssetDatabase>(assetKinds_, componentKinds_);
}

GameAssets::~GameAssets() {
    // Drops the lambdas that hold a raw pointer to the database, which is freed just after this
    // body.
    QuillPackage::DatabaseAndData::SetSavedAssetLookup({});
}

std::string GameAssets::ShippedFolder() {
    return std::string(LF_SOURCE_DIR) + "/assets";
}

std::vector<engine::DataError> GameAssets::LoadShipped() {
    return Load(engine::AssetFolders::Under(ShippedFolder()));
}

std::vector<engine::DataError> GameAssets::Load(const engine::AssetFolders& folders) {
    std::vector<engine::DataError> errors = database_->Load(folders);
    const engine::AssetDatabase* db = database_.get();
    QuillPackage::DatabaseAndData::SetSavedAssetLookup(
        {[db](std::string_view id) -> const engine::DataAsset* { return db->Get<LevelData>(id); },
         [db](std::string_view id) -> const engine::DataAsset* { return db->Get<StateData>(id); }});
    return errors;
}

} // namespace lanefront
