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
// advances by the step times the time scale. A frame here is one fixed step: Run decides how
// many of them share a drawn frame (real-time pace, speed-up), so the simulation never sees a
// longer step. Only one App exists at a time (App::Current()).

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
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
    // The same answers as the two finds above, from a list of the objects that have (or had) a
    // T, kept from the first such find on as components are added and objects freed: for a type
    // looked for again and again among many objects that few carry (the screens the bot reads).
    // Every component added afterwards is checked against each type so kept.
    template <class T>
    std::vector<T*> FindIndexedObjectsOfType(bool includeInactive = false) const;
    template <class T>
    T* FindIndexedObjectOfType(bool includeInactive = false) const;
    GameObject* FindGameObject(std::string_view name) const;
    size_t ObjectCount() const { return objects_.size() - objectHoles_; }

    // --- scenes ---
    SceneManager& Scenes() { return *scenes_; }

    // --- time ---
    float DeltaTime() const { return static_cast<float>(deltaTime_); }
    float UnscaledDeltaTime() const { return static_cast<float>(unscaledDeltaTime_); }
    double GameTime() const { return gameTime_; }
    double RealTime() const { return realTime_; }
    // The scale in effect: 0 while any pause hold is held, else the last scale set.
    float TimeScale() const { return pauseHolds_.empty() ? static_cast<float>(timeScale_) : 0.0f; }
    // Takes effect from the next frame's step. The last writer wins, as the game's own users
    // expect: a scene change (0, then 1 once covered and loaded), a choice screen or a tutorial
    // prompt (0 while open, 1 when closed), a win (0). A pause hold does not change this value.
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    // The scale last set, whatever the holds.
    float RequestedTimeScale() const { return static_cast<float>(timeScale_); }

    // Pause holds: the player's pause (its button, Escape, the window losing focus) must not
    // fight the users above. A choice screen that closes during a pause sets the scale back to
    // 1, and the battle must stay paused; a pause that ends while a choice screen is open must
    // leave the battle frozen behind it. So a pause is not a write of the scale but a hold, by
    // owner: time is frozen while any hold is held, and the scale in effect is derived from the
    // holds and the last scale set. Holding twice by one owner is one hold; releasing a hold
    // that is not held does nothing. Holds die with the App, not with a scene: an owner that
    // goes away releases its own (see the battle's pause).
    void HoldPause(const std::string& owner);
    void ReleasePause(const std::string& owner);
    bool IsPauseHeld(const std::string& owner) const;
    bool AnyPauseHeld() const { return !pauseHolds_.empty(); }

    // The in-game speed (the battle's 1x / 2x toggle): fixed steps per step real time owes. It
    // multiplies Run's `stepsPerDraw` (--speed), so a battle plays the same at every speed.
    void SetGameSpeed(int stepsPerStep) { gameSpeed_ = stepsPerStep < 1 ? 1 : stepsPerStep; }
    int GameSpeed() const { return gameSpeed_; }
    std::uint64_t FrameCount() const { return frameCount_; }

    // --- the frame ---
    // Runs one frame. A frame that is not drawn skips the draw hooks (several simulation steps
    // per drawn frame keep a fast-forwarded battle identical to a normal one).
    void Step(bool draw = false);
    // Runs frames until Quit() or a limit. Before each drawn frame `pace` waits for its time
    // and says how many fixed steps real time owes (the window's RealTimePacer; 1 or more);
    // without it (headless) each drawn frame owes one step and none waits. Each owed step runs
    // `stepsPerDraw` x GameSpeed() steps; only the last step of a drawn frame draws.
    void Run(const RunLimits& limits, int stepsPerDraw = 1, const std::function<int()>& pace = {});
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
        // Each type remembers its last answer while the services it came from are unchanged:
        // finding a type in the map hashes its name, and hot paths ask every frame.
        struct Memo {
            std::uint64_t stamp = 0;
            Service* service = nullptr;
        };
        static thread_local Memo memo;
        if (memo.stamp != servicesStamp_) {
            auto it = services_.find(std::type_index(typeid(T)));
            memo = {servicesStamp_, it == services_.end() ? nullptr : it->second};
        }
        return static_cast<T*>(memo.service);
    }
    template <class T>
    T& AddService(std::unique_ptr<T> service) {
        T& ref = *service;
        services_[std::type_index(typeid(T))] = service.get();
        servicesStamp_ = NewServicesStamp();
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
    void CloseHoles();
    void CloseListHoles();
    // An entry of a per-frame list; a hole keeps its order so that a late starter finds its place.
    struct Listed {
        Component* component;
        std::uint64_t order;
        bool live; // its component is due its call: started, enabled and not destroyed
    };
    // The component's enabled and destroyed states change through these, which keep its
    // entries' due flags in step; SyncLive brings them up to date after any change.
    void SetEnableCalled(Component& c, bool called);
    void MarkDestroyed(Component& c);
    void SyncLive(const Component& c);
    static bool IsDue(const Component* c);
    static void List(std::vector<Listed>& list, Component& component, size_t Component::*index);
    static void Unlist(std::vector<Listed>& list, size_t& index, size_t& holes);
    template <class T>
    const std::vector<GameObject*>& CarriersOf() const;
    template <class T, class Objects>
    static std::vector<T*> AllOfTypeIn(const Objects& objects, bool includeInactive);
    template <class T, class Objects>
    static T* FirstOfTypeIn(const Objects& objects, bool includeInactive);
    // Kept lists of carriers are in creation order.
    static bool CreatedBefore(const GameObject* a, const GameObject* b);
    GameObject& CloneAndPlace(const GameObject& original, Transform* parent, const Vector3* position,
                              const Quaternion* rotation);
    GameObject& CloneTree(const GameObject& original, Transform* parent, class CloneContext& ctx,
                          std::vector<GameObject*>& created);

    // Both lists keep creation order. A destroyed entry leaves a hole (null) and the holes are
    // closed up only once they are half the list (a quarter for the per-frame lists), so a frame
    // that destroys a bullet costs what it destroys, not what exists. A component joins the per-frame lists
    // when it starts, at the place its registration gives it, so the frame walks past no component that never
    // started (those of screens and pools not shown yet) and runs the rest in registration order.
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Listed> updaters_, lateUpdaters_; // started components with an Update, a LateUpdate
    std::uint64_t nextListOrder_ = 0;
    size_t objectHoles_ = 0, updaterHoles_ = 0, lateUpdaterHoles_ = 0;
    std::vector<GameObject*> destroyedObjects_;        // since the last compaction
    std::vector<Component*> destroyedComponents_;      // since the last compaction
    std::vector<GameObject*> objectsLosingComponents_; // live objects with a destroyed component
    std::vector<Component*> startQueue_;
    std::vector<Component*> wakeQueue_; // components created during a build
    // The objects that have or had a component of a type, in creation order (see
    // FindIndexedObjectOfType); an object leaves when it is freed.
    struct TypeCarriers {
        const std::type_info* type = nullptr;
        bool (*carries)(const Component&) = nullptr;
        std::vector<GameObject*> objects;
    };
    mutable std::vector<TypeCarriers> carriers_;
    // A component's concrete type -> the lists of carriers_ that it joins.
    mutable std::unordered_map<const std::type_info*, std::vector<size_t>> carrierKinds_;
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
    std::vector<std::string> pauseHolds_; // owners, in the order they took hold
    int gameSpeed_ = 1;
    std::uint64_t frameCount_ = 0;
    bool lateInFrame_ = false;
    bool inFrame_ = false;
    bool quitRequested_ = false;
    bool headless_ = true;

    struct Hook {
        HookId id;
        FramePhase phase;
        std::shared_ptr<std::function<void()>> fn;
    };
    std::vector<Hook> hooks_; // by id, which grows

    HookId nextHookId_ = 1;

    std::unordered_map<std::type_index, Service*> services_;
    // Unique to this App and this content of services_, across all Apps: a remembered answer
    // of GetService is good while the stamp is the same.
    static std::uint64_t NewServicesStamp() {
        static std::atomic<std::uint64_t> next{1};
        return next.fetch_add(1, std::memory_order_relaxed);
    }
    std::uint64_t servicesStamp_ = NewServicesStamp();
    std::vector<std::unique_ptr<Service>> serviceOrder_;
    App* previous_ = nullptr;
};

// The finds' one walk, over every object or over a kept list of them.
template <class T, class Objects>
std::vector<T*> App::AllOfTypeIn(const Objects& objects, bool includeInactive) {
    std::vector<T*> out;
    for (const auto& o : objects) {
        if (!o || o->destroyed_ || (!includeInactive && !o->ActiveInHierarchy())) {
            continue;
        }
        for (T* t : o->template GetComponents<T>()) {
            out.push_back(t);
        }
    }
    return out;
}

template <class T, class Objects>
T* App::FirstOfTypeIn(const Objects& objects, bool includeInactive) {
    for (const auto& o : objects) {
        if (!o || o->destroyed_ || (!includeInactive && !o->ActiveInHierarchy())) {
            continue;
        }
        if (T* t = o->template GetComponent<T>()) {
            return t;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> App::FindObjectsOfType(bool includeInactive) const {
    return AllOfTypeIn<T>(objects_, includeInactive);
}

template <class T>
T* App::FindObjectOfType(bool includeInactive) const {
    return FirstOfTypeIn<T>(objects_, includeInactive);
}

template <class T>
const std::vector<GameObject*>& App::CarriersOf() const {
    const std::type_info* type = &typeid(T);
    for (const TypeCarriers& kept : carriers_) {
        if (kept.type == type) {
            return kept.objects;
        }
    }
    carrierKinds_.clear(); // every concrete type is checked again, against this one too
    TypeCarriers& kept = carriers_.emplace_back();
    kept.type = type;
    kept.carries = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    for (const auto& o : objects_) {
        if (o && !o->ComponentsOfType<T>().empty()) {
            kept.objects.push_back(o.get());
        }
    }
    return kept.objects;
}

template <class T>
std::vector<T*> App::FindIndexedObjectsOfType(bool includeInactive) const {
    return AllOfTypeIn<T>(CarriersOf<T>(), includeInactive);
}

template <class T>
T* App::FindIndexedObjectOfType(bool includeInactive) const {
    return FirstOfTypeIn<T>(CarriersOf<T>(), includeInactive);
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
