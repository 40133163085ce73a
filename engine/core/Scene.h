#pragma once
// Scenes: registered by build index and name, built by a function (code or an authored
// document), loaded single (replacing every scene but the persistent one) or additively.
// Loads and unloads requested during a frame happen at its end, after the destruction phase;
// the new scene's objects wake together and start in the next frame.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class App;

enum class LoadSceneMode { Single, Additive };

struct SceneInfo {
    int handle = 0;      // unique per loaded instance; 0 means none
    int buildIndex = -1; // -1 for the persistent scene
    std::string name;
    bool IsValid() const { return handle != 0; }
};

// What a caller of an asynchronous load can watch.
struct SceneLoadOperation {
    bool isDone = false;
    float progress = 0;
};

class SceneManager {
public:
    using Builder = std::function<void(App&)>;
    static constexpr int PERSISTENT_SCENE_HANDLE = 1;

    explicit SceneManager(App& app);

    void Register(int buildIndex, std::string name, Builder builder);
    bool IsRegistered(int buildIndex) const;
    int BuildIndexOf(std::string_view name) const; // -1 when unknown
    std::string NameOf(int buildIndex) const;      // empty when unknown
    int RegisteredCount() const { return static_cast<int>(registered_.size()); }

    // Returns the operation, or null when no scene has that index or name.
    std::shared_ptr<SceneLoadOperation> LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<SceneLoadOperation> LoadScene(std::string_view name,
                                                  LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<SceneLoadOperation> UnloadScene(std::string_view name);

    // Builds a scene immediately, outside the frame (start-up, tests).
    SceneInfo LoadSceneNow(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);

    const SceneInfo& GetActiveScene() const;
    bool SetActiveScene(int handle);
    // Loaded scenes, the persistent one excluded, in load order.
    const std::vector<SceneInfo>& LoadedScenes() const { return loaded_; }
    const SceneInfo* FindLoaded(std::string_view name) const;
    const SceneInfo* FindLoaded(int handle) const;
    bool HasPendingOperations() const { return !pending_.empty(); }

    // Raised after a scene has been built and its objects have woken.
    Event<const SceneInfo&> OnSceneLoaded;
    Event<const SceneInfo&> OnSceneUnloaded;

    // Called by the App at the end of the frame.
    void ProcessPending();
    int ActiveHandleForNewObjects() const;

private:
    struct Registered {
        int buildIndex;
        std::string name;
        Builder builder;
    };
    struct Pending {
        bool unload;
        int buildIndex;
        int handle;
        LoadSceneMode mode;
        std::shared_ptr<SceneLoadOperation> op;
    };
    const Registered* Find(int buildIndex) const;
    SceneInfo DoLoad(int buildIndex, LoadSceneMode mode);
    void DoUnload(int handle);

    App& app_;
    std::vector<Registered> registered_;
    std::vector<SceneInfo> loaded_;
    std::vector<Pending> pending_;
    SceneInfo persistent_;
    int activeHandle_ = 0;
    int buildingHandle_ = 0;
    int nextHandle_ = PERSISTENT_SCENE_HANDLE + 1;
};

} // namespace engine
