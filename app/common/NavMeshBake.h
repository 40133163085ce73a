#pragma once
// Baking the navigation meshes of an assets folder's scenes: each scene with a NavMeshSurface is
// built headless in an App of its own, every surface's mesh is packed from its input as a battle
// would pack it, and the meshes are written to navmesh/<scene file's name>.navmesh, where the
// assets' load finds them (engine/nav/BakedNavMesh.h).

#include <string>
#include <vector>

#include "engine/data/AssetDatabase.h"
#include "engine/nav/BakedNavMesh.h"

namespace app {

struct BakedScene {
    std::string scene;    // its name
    std::string fileName; // "02_gameplay.navmesh"
    std::vector<engine::BakedNavMesh> meshes;
};

// Packs the meshes of every scene of `db` that has a NavMeshSurface, never taking one kept in
// the process (a baked file loaded with the assets): the bytes are those a build from the input
// packs. False, with `error` naming the scene and the surface, when a surface cannot be built.
bool BakeSceneNavMeshes(const engine::AssetDatabase& db, std::vector<BakedScene>& out, std::string& error);

// Writes each scene's file into `folder` (made when missing) and removes the baked files of
// scenes that no longer have a surface. `written` gets one line per file written or removed.
bool WriteBakedScenes(const std::string& folder, const std::vector<BakedScene>& scenes,
                      std::vector<std::string>& written, std::string& error);

} // namespace app
