/*
 * Scenes are registered as builder functions, and loads and unloads are queued until
 * ProcessPending carries them out through DoLoad and DoUnload; LoadSceneNow goes straight to
 * DoLoad. Both paths share loaded_, activeHandle_ and buildingHandle_, which decide where new
 * objects belong. Handles only count up, so a queued unload cannot hit a later load of the same
 * scene.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/App.h"
#include "engine/core/Log.h"

namespace engine {

SceneManager::SceneManager(App& app) : app_(app) {
    // Takes handle 1 without entering loaded_, so single-mode loads leave it alone and
    // SetActiveScene refuses it. The untitled scene then gets 2, and the first registered scene to
    // be loaded gets 3.
    persistent_ = {PERSISTENT_SCENE_HANDLE, -1, "DontDestroyOnLoad"};
    // Objects made before any scene is loaded (tests, tools) live in an untitled scene, which
    // the first single-mode load replaces like any other.
    SceneInfo untitled{nextHandle_++, -1, ""};
    loaded_.push_back(untitled);
    activeHandle_ = untitled.handle;
}

// Replaces an entry with the same build index in place, which keeps indexes unique; scenes already
// loaded keep their old name.
void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
    for (auto& r : registered_) {
        if (r.buildIndex == buildIndex) {
            r.name = std::move(name);
            r.builder = std::move(builder);
            return;
        }
    }
    registered_.push_back({buildIndex, std::move(name), std::move(builder)});
}

const SceneManager::Registered* SceneManager::Find(int buildIndex) const {
    for (const auto& r : registered_) {
        if (r.buildIndex == buildIndex) {
            return &r;
        }
    }
    return nullptr;
}

bool SceneManager::IsRegistered(int buildIndex) const {
    return Find(buildIndex) != nullptr;
}

int SceneManager::BuildIndexOf(std::string_view name) const {
    for (const auto& r : registered_) {
        if (r.name == name) {
            return r.buildIndex;
        }
    }
    return -1;
}

std::string SceneManager::NameOf(int buildIndex) const {
    const Registered* r = Find(buildIndex);
    return r ? r->name : std::string{};
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    if (!Find(buildIndex)) {
        Log::Error("no scene has build index " + std::to_string(buildIndex));
        return nullptr;
    }
    auto op = std::make_shared<SceneLoadOperation>();
    pending_.push_back({false, buildIndex, 0, mode, op});
    return op;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    int index = BuildIndexOf(name);
    if (index < 0) {
        Log::Error("no scene is named '" + std::string(name) + "'");
        return nullptr;
    }
    return LoadScene(index, mode);
}

// Picks the first loaded scene of that name in load order. The handle identifies it later; the
// mode is a filler, read only for loads.
std::shared_ptr<SceneLoadOperation> SceneManager::UnloadScene(std::string_view name) {
    const SceneInfo* s = FindLoaded(name);
    if (!s) {
        return nullptr;
    }
    auto op = std::make_shared<SceneLoadOperation>();
    pending_.push_back({true, s->buildIndex, s->handle, LoadSceneMode::Additive, op});
    return op;
}

SceneInfo SceneManager::LoadSceneNow(int buildIndex, LoadSceneMode mode) {
    if (!Find(buildIndex)) {
        Log::Error("no scene has build index " + std::to_string(buildIndex));
        return {};
    }
    return DoLoad(buildIndex, mode);
}

const SceneInfo& SceneManager::GetActiveScene() const {
    static const SceneInfo none;
    const SceneInfo* s = FindLoaded(activeHandle_);
    return s ? *s : none;
}

bool SceneManager::SetActiveScene(int handle) {
    if (!FindLoaded(handle)) {
        return false;
    }
    activeHandle_ = handle;
    return true;
}

// The pointer leads into loaded_, so it must not be kept across a load or unload.
const SceneInfo* SceneManager::FindLoaded(std::string_view name) const {
    for (const auto& s : loaded_) {
        if (s.name == name) {
            return &s;
        }
    }
    return nullptr;
}

const SceneInfo* SceneManager::FindLoaded(int handle) const {
    for (const auto& s : loaded_) {
        if (s.handle == handle) {
            return &s;
        }
    }
    return nullptr;
}

// The scene under construction wins, so an additive load fills its own scene and not the active
// one.
int SceneManager::ActiveHandleForNewObjects() const {
    return buildingHandle_ ? buildingHandle_ : activeHandle_;
}

void SceneManager::DoUnload(int handle) {
    auto it = std::find_if(loaded_.begin(), loaded_.end(),
                           [handle](const SceneInfo& s) { return s.handle == handle; });
    if (it == loaded_.end()) {
        return;
    }
    // Copied because the entry is erased before the event is raised.
    SceneInfo info = *it;
    app_.DestroySceneObjects(handle);
    loaded_.erase(std::find_if(loaded_.begin(), loaded_.end(),
                               [handle](const SceneInfo& s) { return s.handle == handle; }));
    if (activeHandle_ == handle) {
        activeHandle_ = loaded_.empty() ? 0 : loaded_.front().handle;
    }
    OnSceneUnloaded.Invoke(info);
}

SceneInfo SceneManager::DoLoad(int buildIndex, LoadSceneMode mode) {
    const Registered* r = Find(buildIndex);
    if (mode == LoadSceneMode::Single) {
        // DoUnload erases from loaded_, so the unloading runs over a copy of the handles.
        std::vector<int> handles;
        for (const auto& s : loaded_) {
            handles.push_back(s.handle);
        }
        for (int h : handles) {
            DoUnload(h);
        }
    }
    SceneInfo info{nextHandle_++, buildIndex, r->name};
    loaded_.push_back(info);
    if (mode == LoadSceneMode::Single || activeHandle_ == 0) {
        activeHandle_ = info.handle;
    }
    Builder builder = r->builder; // the builder may re-register scenes
    // Saved and restored so that a builder that calls LoadSceneNow gets its own scene back for the
    // objects it makes afterwards.
    int previousBuilding = buildingHandle_;
    buildingHandle_ = info.handle;
    app_.BeginBuild();
    if (builder) {
        builder(app_);
    }
    app_.EndBuild();
    buildingHandle_ = previousBuilding;
    OnSceneLoaded.Invoke(info);
    return info;
}

void SceneManager::ProcessPending() {
    // Swapping out the batch lets builders and event handlers queue more work while it runs; that
    // work goes into the next pass. After 8 passes the rest waits for the next call, so scenes
    // that keep loading each other cannot hold up the frame forever.
    for (int pass = 0; pass < 8 && !pending_.empty(); ++pass) {
        std::vector<Pending> batch;
        batch.swap(pending_);
        for (auto& p : batch) {
            if (p.unload) {
                DoUnload(p.handle);
            } else {
                DoLoad(p.buildIndex, p.mode);
            }
            // An unload whose scene has already gone is marked done as well.
            if (p.op) {
                p.op->isDone = true;
                p.op->progress = 1;
            }
        }
    }
}

} // namespace engine
