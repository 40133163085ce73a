#include "app/common/NavMeshBake.h"

#include <filesystem>
#include <set>

#include "engine/core/App.h"
#include "engine/data/Json.h"
#include "engine/nav/NavMeshBuildCache.h"
#include "engine/nav/NavMeshSurface.h"

namespace app {
namespace {

namespace fs = std::filesystem;

bool HasNavMeshSurface(const engine::Json& objects) {
    if (!objects.is_array()) {
        return false;
    }
    for (const engine::Json& object : objects) {
        if (!object.is_object()) {
            continue;
        }
        if (auto components = object.find("components");
            components != object.end() && components->is_array()) {
            for (const engine::Json& component : *components) {
                if (component.is_object() && component.value("type", std::string()) == "NavMeshSurface") {
                    return true;
                }
            }
        }
        if (auto children = object.find("children");
            children != object.end() && HasNavMeshSurface(*children)) {
            return true;
        }
    }
    return false;
}

} // namespace

bool BakeSceneNavMeshes(const engine::AssetDatabase& db, std::vector<BakedScene>& out, std::string& error) {
    out.clear();
    for (const engine::SceneDocumentInfo& info : db.SceneDocuments()) {
        const engine::Json* objects = db.SceneObjects(info.name);
        if (!objects || !HasNavMeshSurface(*objects)) {
            continue;
        }
        BakedScene baked;
        baked.scene = info.name;
        baked.fileName = fs::path(info.file).stem().string() + engine::BAKED_NAV_MESH_EXTENSION;
        // The scene's objects are built and wake, but nothing starts: no battle sets itself up,
        // and each surface is built here, as its start would build it.
        engine::App app;
        if (!db.BuildScene(info.name, app).empty()) {
            error = "scene \"" + info.name + "\" (" + info.file + ") does not build";
            return false;
        }
        for (engine::NavMeshSurface* surface : app.FindObjectsOfType<engine::NavMeshSurface>()) {
            const std::string key = engine::BuiltNavMeshKey(surface->BuildInput());
            engine::ForgetBuiltNavMeshes();
            std::string why;
            engine::BakedNavMesh mesh;
            if (!surface->BuildNavMesh(&why) || !engine::FindBuiltNavMesh(key, mesh.packed)) {
                error = "scene \"" + info.name + "\" (" + info.file + "): " + why;
                return false;
            }
            mesh.key = key;
            baked.meshes.push_back(std::move(mesh));
        }
        out.push_back(std::move(baked));
    }
    return true;
}

bool WriteBakedScenes(const std::string& folder, const std::vector<BakedScene>& scenes,
                      std::vector<std::string>& written, std::string& error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot make the folder " + folder + ": " + ec.message();
        return false;
    }
    std::set<std::string> names;
    for (const BakedScene& scene : scenes) {
        const fs::path path = fs::path(folder) / scene.fileName;
        if (!engine::WriteBakedNavMeshFile(path.string(), scene.meshes, error)) {
            return false;
        }
        // An asset like the others, not a private file: installed and read by everyone.
        fs::permissions(path,
                        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                            fs::perms::others_read,
                        ec);
        names.insert(scene.fileName);
        size_t bytes = 0;
        for (const engine::BakedNavMesh& mesh : scene.meshes) {
            bytes += mesh.packed.size();
        }
        written.push_back("wrote " + path.generic_string() + " (scene \"" + scene.scene + "\", " +
                          std::to_string(scene.meshes.size()) + " mesh(es), " + std::to_string(bytes) +
                          " bytes of mesh)");
    }
    std::vector<fs::path> leftovers;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        const fs::path& path = entry.path();
        if (path.extension() == engine::BAKED_NAV_MESH_EXTENSION && !names.count(path.filename().string())) {
            leftovers.push_back(path);
        }
    }
    for (const fs::path& path : leftovers) {
        fs::remove(path, ec);
        if (ec) {
            error = "cannot remove " + path.generic_string() + ": " + ec.message();
            return false;
        }
        written.push_back("removed " + path.generic_string() + " (no scene of that name has a surface)");
    }
    return true;
}

} // namespace app
