#pragma once
// Every authored asset of the game, loaded once at start-up and read-only from then on:
//   data assets  (assets/data/*.json)      one asset object, or an array of them, per file
//   templates    (assets/templates/*.json) one object tree per file, kept by its "id"
//   scenes       (assets/scenes/*.json)    object trees with a build index and a name
//   navmesh      (assets/navmesh/*.navmesh) the scenes' navigation meshes, baked ahead of time
// The format is described in assets/README.md.
//
// Loading runs in passes, like a catalog: (1) every asset and document is read, (2) references
// by id are resolved and checked for existence and type, (3) each asset's Validate and each
// component kind's after-load hook check what the game assumes. Every error of every pass is
// collected and returned; the caller decides whether to go on.
//
//     engine::AssetDatabase db(assetKinds, componentKinds);
//     auto errors = db.Load(engine::AssetFolders::Under("assets"));
//     const UnitInfoData* rifleman = db.Get<UnitInfoData>("rifleman");
//     db.RegisterScenes(app.Scenes());
//
// The database must outlive every App whose scenes it registered and every object that holds
// pointers to its assets or templates.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/data/AssetOverride.h"
#include "engine/data/DataAsset.h"
#include "engine/data/DataError.h"
#include "engine/data/JsonFwd.h"

namespace engine {

class App;
class AssetRegistry;
class ComponentRegistry;
class ObjectTemplate;

// Folders to load; an empty one is skipped, a missing one is an error.
struct AssetFolders {
    std::string data;
    std::string templates;
    std::string scenes;
    // Navigation meshes baked from the scenes (*.navmesh, engine/nav/BakedNavMesh.h), kept for the
    // process as the assets load; a missing folder, or a file that cannot be read, only means
    // the meshes are built when their scenes start.
    std::string navMeshes;
    // Authored values replaced for this load (a tuner's sweep); each must name a data asset.
    std::vector<AssetOverride> overrides;
    // root/data, root/templates, root/scenes and root/navmesh.
    static AssetFolders Under(const std::string& root);
};

struct SceneDocumentInfo {
    int buildIndex = -1;
    std::string name;
    std::string file;
};

class AssetDatabase {
public:
    AssetDatabase(const AssetRegistry& assetKinds, const ComponentRegistry& componentKinds);
    ~AssetDatabase();
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    // Loads the folders' *.json files in sorted path order. Call once.
    std::vector<DataError> Load(const AssetFolders& folders);

    // --- data assets ---
    // Null when no asset has the id or it is of another kind.
    template <class T>
    const T* Get(std::string_view id) const {
        return dynamic_cast<const T*>(Find(id));
    }
    // The same, adding an error that says why to `errors` when the result is null.
    template <class T>
    const T* Get(std::string_view id, std::vector<DataError>& errors) const {
        const DataAsset* asset = Find(id);
        const T* typed = dynamic_cast<const T*>(asset);
        if (!typed) {
            errors.push_back(LookupError(id, asset, typeid(T)));
        }
        return typed;
    }
    // Every asset of the kind (derived kinds included), in load order.
    template <class T>
    std::vector<const T*> All() const {
        std::vector<const T*> out;
        for (const DataAsset* asset : Assets()) {
            if (const T* typed = dynamic_cast<const T*>(asset)) {
                out.push_back(typed);
            }
        }
        return out;
    }
    const DataAsset* Find(std::string_view id) const;
    const std::vector<const DataAsset*>& Assets() const;

    // --- templates ---
    const ObjectTemplate* GetTemplate(std::string_view id) const;
    std::vector<std::string> TemplateIds() const; // load order

    // --- scenes ---
    const std::vector<SceneDocumentInfo>& SceneDocuments() const;
    // The "objects" list of a loaded scene as its file gave it, for checks
    // that read authored fields without building the scene; null for an unknown scene.
    const Json* SceneObjects(std::string_view name) const;
    // Registers every loaded scene with its build index and name.
    void RegisterScenes(SceneManager& scenes) const;
    // A builder for SceneManager::Register; empty for an unknown scene.
    SceneManager::Builder SceneBuilder(std::string_view name) const;
    // Creates the scene's objects in `app` (as one build: they all exist before the first
    // wakes). Errors are logged and returned; a scene that loaded cleanly has none.
    std::vector<DataError> BuildScene(std::string_view name, App& app) const;

private:
    DataError LookupError(std::string_view id, const DataAsset* found, const std::type_info& wanted) const;

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
