#include "core/GameAssets.h"

#include "battle/LevelData.h"
#include "core/GameSceneManager.h"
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
    // Appended in place: GCC 12 at -O2 misreads the temporary of `std::string(dir) + "/assets"`
    // as written past its end for some lengths of the source path (a false -Warray-bounds).
    std::string folder = LF_SOURCE_DIR;
    folder += "/assets";
    return folder;
}

std::vector<engine::DataError> GameAssets::LoadShipped() {
    return Load(engine::AssetFolders::Under(ShippedFolder()));
}

std::vector<engine::DataError> GameAssets::Load(const engine::AssetFolders& folders) {
    std::vector<engine::DataError> errors = database_->Load(folders);
    // Every scene change goes by build index: a scene the game cannot reach, or one it needs and
    // does not have, would leave it waiting for a load that never comes.
    if (!folders.scenes.empty()) {
        const int needed[] = {GameSceneManager::INITIALIZE_SCENE_INDEX,
                              GameSceneManager::MAIN_MENU_SCENE_INDEX,
                              GameSceneManager::GAMEPLAY_SCENE_INDEX};
        for (const engine::SceneDocumentInfo& scene : database_->SceneDocuments()) {
            if (scene.buildIndex < needed[0] || scene.buildIndex > needed[2]) {
                errors.push_back(
                    {scene.file, 0, 0, "scene \"" + scene.name + "\"", "buildIndex",
                     "is " + std::to_string(scene.buildIndex) + ", outside 0..2 (start-up, menu, battle)"});
            }
        }
        for (int index : needed) {
            bool found = false;
            for (const engine::SceneDocumentInfo& scene : database_->SceneDocuments()) {
                found = found || scene.buildIndex == index;
            }
            if (!found) {
                errors.push_back({folders.scenes, 0, 0, "", "",
                                  "no scene has build index " + std::to_string(index) +
                                      " (the game needs 0 start-up, 1 menu, 2 battle)"});
            }
        }
    }
    const engine::AssetDatabase* db = database_.get();
    QuillPackage::DatabaseAndData::SetSavedAssetLookup(
        {[db](std::string_view id) -> const engine::DataAsset* { return db->Get<LevelData>(id); },
         [db](std::string_view id) -> const engine::DataAsset* { return db->Get<StateData>(id); }});
    return errors;
}

} // namespace lanefront
