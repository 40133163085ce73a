#pragma once
// The game's authored assets: the registration tables of its asset and component kinds, and
// the database loaded from assets/ (data, templates and the three scenes). It must outlive
// every App whose scenes it registered. While it lives, asset ids in the save file resolve
// through it.

#include <memory>
#include <string>
#include <vector>

#include "engine/data/AssetDatabase.h"
#include "engine/data/AssetRegistry.h"
#include "engine/data/ComponentRegistry.h"

namespace lanefront {

class GameAssets {
public:
    GameAssets();
    ~GameAssets();
    GameAssets(const GameAssets&) = delete;
    GameAssets& operator=(const GameAssets&) = delete;

    // The shipped assets folder of this source tree.
    static std::string ShippedFolder();

    // Loads once; every problem of every file comes back.
    std::vector<engine::DataError> Load(const engine::AssetFolders& folders);
    // The shipped folders; a missing one is an error like any broken file.
    std::vector<engine::DataError> LoadShipped();

    const engine::AssetDatabase& Database() const { return *database_; }
    void RegisterScenes(engine::SceneManager& scenes) const { database_->RegisterScenes(scenes); }

private:
    engine::AssetRegistry assetKinds_;
    engine::ComponentRegistry componentKinds_;
    std::unique_ptr<engine::AssetDatabase> database_;
};

// The game's registration tables, one line per kind (GameKinds.cpp).
void RegisterGameAssetKinds(engine::AssetRegistry& kinds);
void RegisterGameComponentKinds(engine::ComponentRegistry& kinds);

} // namespace lanefront
