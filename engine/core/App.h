#pragma once
// The app: owns every live object, the scenes, the clocks and the coroutines, and runs the frame.
//
// One frame, in this order, windowed or headless:
//   1. input hooks
//   2. start phase: Start of components enabled since the last one (repeated for components
//      created during it)
//   3. Update
//   4. coroutines waiting for the next frame, for game or real seconds, or for a condition
//   5. tween hooks
//   6. LateUpdate
//   7. physics hooks
//   8. draw hooks (only on a drawn frame; never headless)
//   9. coroutines waiting for the end of the frame
//  10. destruction of objects whose destruction was requested (or whose delay has run out)
//  11. scene loads and unloads requested during the frame
//
// Time advances by a fixed step of 1/60 s of real time at the start of each frame; game time
// advances by the step times the time scale. Only one App exists at a time (App::Current()).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

class CoroutineScheduler;

enum class FramePhase { Input, Tweens, Physics, Draw };

// Engine services (physics world, renderer, input...) hang on the App and die with it, after
// every object.
class Service {
public:
    virtual ~Service() = default;
};

struct RunLimits {
    std::int64_t maxFrames = -1; // stop after this many frames; -1 for no limit
    double maxSeconds = -1;      // stop after this much real (unscaled) time; -1 for no limit
};

class App {
public:
    static constexpr double FIXED_STEP = 1.0 / 60.0; // seconds of real time per frame

    App();
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    static App* Current();
    static App& Get(); // Current(), which must exist

    // --- objects ---
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    // Clones a live or template object tree. References that pointed inside the original now
    // point inside the clone; all others keep their target. With a parent the clone goes under
    // it (keeping the given world position and rotation), otherwise to the active scene's root.
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);
    // Destroys at the end of this frame, or at the end of the first frame at which `delay`
    // seconds of game time have passed. Destroying an object destroys its children.
    void Destroy(GameObject* object, double delay = 0);
    void Destroy(Component* component, double delay = 0);
    // Moves the object's root into the scene that is never unloaded.
    void DontDestroyOnLoad(GameObject& object);
    // Every live, not destroyed object whose component of type T is found, in creation order.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    GameObject* FindGameObject(std::string_view name) const;
    size_t ObjectCount() const { return objects_.size(); }

    // --- scenes ---
    SceneManager& Scenes() { return *scenes_; }

    // --- time ---
    float DeltaTime() const { return static_cast<float>(deltaTime_); }
    float UnscaledDeltaTime() const { return static_cast<float>(unscaledDeltaTime_); }
    double GameTime() const { return gameTime_; }
    double RealTime() const { return realTime_; }
    float TimeScale() const { return static_cast<float>(timeScale_); }
    // Takes effect from the next frame's step.
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    std::uint64_t FrameCount() const { return frameCount_; }

    // --- the frame ---
    // Runs one frame. A frame that is not drawn skips the draw hooks (several simulation steps
    // per drawn frame keep a fast-forwarded battle identical to a normal one).
    void Step(bool draw = false);
    // Runs frames until Quit() or a limit. `stepsPerDraw` simulation steps are run per drawn
    // frame; after each drawn frame `pace` is called (the window presents and waits there).
    void Run(const RunLimits& limits, int stepsPerDraw = 1, const std::function<void()>& pace = {});
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    // True from the start of Step until OnFrameEnd is raised: work asked for now can still be
    // done before the frame is over.
    bool InFrame() const { return inFrame_; }
    bool IsHeadless() const { return headless_; }
    void SetHeadless(bool headless) { headless_ = headless; }

    using HookId = std::uint64_t;
    HookId AddPhaseHook(FramePhase phase, std::function<void()> hook);
    void RemovePhaseHook(HookId id);

    // --- coroutines ---
    CoroutineScheduler& Coroutines() { return *scheduler_; }

    // --- services ---
    template <class T>
    T* GetService() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }
    template <class T>
    T& AddService(std::unique_ptr<T> service) {
        T& ref = *service;
        services_[std::type_index(typeid(T))] = service.get();
        serviceOrder_.push_back(std::move(service));
        return ref;
    }
    template <class T, class... Args>
    T& EmplaceService(Args&&... args) {
        return AddService(std::make_unique<T>(std::forward<Args>(args)...));
    }

    // Raised at the end of each frame, after destruction and scene loads.
    Event<> OnFrameEnd;

    // Internal: used by GameObject, Component and SceneManager.
    void RegisterComponent(Component& component);
    void OnActivated(GameObject& object);
    void OnDeactivated(GameObject& object);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    bool IsBuilding() const { return buildDepth_ > 0; }
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();
    void DestroySceneObjects(int sceneHandle);
    bool InCoroutinePhaseOrLater() const { return lateInFrame_; }

private:
    void RunStartPhase();
    void RunHooks(FramePhase phase);
    void ProcessDestruction();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void WakeComponent(Component& component);
    void QueueStart(Component& component);
    void Compact();
    GameObject& CloneAndPlace(const GameObject& original, Transform* parent, const Vector3* position,
                              const Quaternion* rotation);
    GameObject& CloneTree(const GameObject& original, Transform* parent, class CloneContext& ctx,
                          std::vector<GameObject*>& created);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> behaviours_; // creation order, for Update and LateUpdate
    std::vector<Component*> startQueue_;
    std::vector<Component*> wakeQueue_; // components created during a build
    int buildDepth_ = 0;

    struct PendingDestroy {
        RefBase target;
        bool isComponent;
        double dueGameTime;
    };
    std::vector<PendingDestroy> pendingDestroys_;
    bool needsCompact_ = false;

    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<CoroutineScheduler> scheduler_;

    double deltaTime_ = 0, unscaledDeltaTime_ = 0;
    double gameTime_ = 0, realTime_ = 0;
    double timeScale_ = 1;
    std::uint64_t frameCount_ = 0;
    bool lateInFrame_ = false;
    bool inFrame_ = false;
    bool quitRequested_ = false;
    bool headless_ = true;

    struct Hook {
        HookId id;
        FramePhase phase;
        std::function<void()> fn;
    };
    std::vector<Hook> hooks_;
    HookId nextHookId_ = 1;

    std::unordered_map<std::type_index, Service*> services_;
    std::vector<std::unique_ptr<Service>> serviceOrder_;
    App* previous_ = nullptr;
};

template <class T>
std::vector<T*> App::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& o : objects_) {
        if (o->destroyed_ || (!includeInactive && !o->ActiveInHierarchy())) {
            continue;
        }
        for (T* t : o->GetComponents<T>()) {
            out.push_back(t);
        }
    }
    return out;
}

template <class T>
T* App::FindObjectOfType(bool includeInactive) const {
    for (const auto& o : objects_) {
        if (o->destroyed_ || (!includeInactive && !o->ActiveInHierarchy())) {
            continue;
        }
        if (T* t = o->GetComponent<T>()) {
            return t;
        }
    }
    return nullptr;
}

// Clocks of the current App, for game code.
namespace Time {
inline float DeltaTime() {
    return App::Get().DeltaTime();
}
inline float UnscaledDeltaTime() {
    return App::Get().UnscaledDeltaTime();
}
inline double GameTime() {
    return App::Get().GameTime();
}
inline double RealTime() {
    return App::Get().RealTime();
}
inline float TimeScale() {
    return App::Get().TimeScale();
}
inline void SetTimeScale(float scale) {
    App::Get().SetTimeScale(scale);
}
inline std::uint64_t FrameCount() {
    return App::Get().FrameCount();
}
} // namespace Time

// Shorthands on the current App.
inline void Destroy(GameObject* object, double delay = 0) {
    App::Get().Destroy(object, delay);
}
inline void Destroy(Component* component, double delay = 0) {
    App::Get().Destroy(component, delay);
}

} // namespace engine
