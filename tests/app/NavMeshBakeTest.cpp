// The shipped baked navigation meshes are those the shipped scenes build: a scene edited since its
// mesh was baked still plays (its mesh is built when it starts), only slower, so nothing else
// would notice.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/common/NavMeshBake.h"
#include "core/GameAssets.h"
#include "engine/data/AssetDatabase.h"
#include "engine/nav/BakedNavMesh.h"
#include "engine/nav/NavMeshBuildCache.h"

namespace {

const char* const REBAKE = "rebake with `build/dev/bin/lanefront-check --bake-navmesh` and commit the file";

TEST(NavMeshBakeTest, TheShippedBakedMeshesAreWhatTheShippedScenesBuild) {
    lanefront::GameAssets assets;
    ASSERT_TRUE(assets.LoadShipped().empty());
    const std::string folder = engine::AssetFolders::Under(lanefront::GameAssets::ShippedFolder()).navMeshes;

    const int packedBefore = engine::PackedNavMeshCount();
    std::vector<app::BakedScene> scenes;
    std::string error;
    ASSERT_TRUE(app::BakeSceneNavMeshes(assets.Database(), scenes, error)) << error;
    ASSERT_FALSE(scenes.empty()) << "the battle scene has a navigation surface";
    int surfaces = 0;
    std::set<std::string> expected;
    for (const app::BakedScene& scene : scenes) {
        surfaces += static_cast<int>(scene.meshes.size());
        expected.insert(scene.fileName);
        const std::string path = (std::filesystem::path(folder) / scene.fileName).generic_string();
        std::vector<engine::BakedNavMesh> shipped;
        std::string why;
        ASSERT_TRUE(engine::ReadBakedNavMeshFile(path, shipped, why))
            << path << ": " << why << "; " << REBAKE;
        ASSERT_EQ(shipped.size(), scene.meshes.size()) << path << " has another number of meshes; " << REBAKE;
        for (size_t i = 0; i < shipped.size(); ++i) {
            EXPECT_TRUE(shipped[i].key == scene.meshes[i].key)
                << path << ": mesh " << i + 1 << " was baked from another input (scene \"" << scene.scene
                << "\": its surface or obstacles changed); " << REBAKE;
            EXPECT_TRUE(shipped[i].packed == scene.meshes[i].packed)
                << path << ": mesh " << i + 1 << " differs from what the input packs now ("
                << shipped[i].packed.size() << " bytes, built " << scene.meshes[i].packed.size() << "); "
                << REBAKE;
        }
    }
    EXPECT_EQ(engine::PackedNavMeshCount(), packedBefore + surfaces)
        << "every mesh compared was packed afresh";

    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(entry.path().extension() != engine::BAKED_NAV_MESH_EXTENSION || expected.count(name))
            << entry.path().generic_string() << " belongs to no scene with a surface; " << REBAKE;
    }
    engine::ForgetBuiltNavMeshes();
}

} // namespace
