#include "engine/core/App.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

#include "engine/core/Clone.h"
#include "engine/core/CoroutineScheduler.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
App* g_current = nullptr;
// Bounds the start phase when each Start creates another component; what is still queued after the
// last pass waits for the next frame.
constexpr int MAX_START_PASSES = 64;
} // namespace

// Becomes current before the scenes and the scheduler are built. The App it displaces is
// remembered and put back by the destructor, so Apps that overlap must end in reverse order of
// creation.
App::App() : previous_(g_current) {
    g_current = this;
    scenes_ = std::make_unique<SceneManager>(*this);
    scheduler_ = std::make_unique<CoroutineScheduler>(*this);
}

App::~App() {
    // Everything still alive gets its OnDisable and OnDestroy, roots in creation order.
    std::vector<GameObject*> roots;
    for (auto& o : objects_) {
        if (o && !o->destroyed_ && !o->GetTransform().GetParent()) {
            roots.push_back(o.get());
        }
    }
    for (GameObject* r : roots) {
        if (!r->destroyed_) {
            DestroyNow(*r);
        }
    }
    Compact();
    scheduler_->StopEverything();
    carriers_.clear();
    carrierKinds_.clear();
    objects_.clear();
    while (!serviceOrder_.empty()) {
        serviceOrder_.pop_back();
    }
    services_.clear();
    servicesStamp_ = NewServicesStamp();
    g_current = previous_;
}

App* App::Current() {
    return g_current;
}

App& App::Get() {
    if (!g_current) {
        throw std::logic_error("no App exists");
    }
    return *g_current;
}

// --- objects ---------------------------------------------------------------------------------

GameObject& App::CreateGameObject(std::string name, Transform* parent) {
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name), this, nullptr)));
    GameObject& go = *objects_.back();
    // The object's slot in objects_. Compact frees through it without searching, and CloseHoles
    // rewrites it when entries move.
    go.appIndex_ = objects_.size() - 1;
    go.scene_ = scenes_->ActiveHandleForNewObjects();
    if (parent) {
        go.GetTransform().SetParent(parent, false);
    }
    return go;
}

bool App::CreatedBefore(const GameObject* a, const GameObject* b) {
    return a->appIndex_ < b->appIndex_;
}

void App::RegisterComponent(Component& c) {
    if (!carriers_.empty()) {
        // Which kept lists a component joins depends on its concrete type alone: the checks run
        // once per type, not once per component (bullets and effects come by the thousand).
        auto [kinds, fresh] = carrierKinds_.try_emplace(&typeid(c));
        if (fresh) {
            for (size_t i = 0; i < carriers_.size(); ++i) {
                if (carriers_[i].carries(c)) {
                    kinds->second.push_back(i);
                }
            }
        }
        for (size_t i : kinds->second) {
            std::vector<GameObject*>& list = carriers_[i].objects;
            auto at = std::lower_bound(list.begin(), list.end(), c.gameObject_, CreatedBefore);
            if (at == list.end() || *at != c.gameObject_) {
                list.insert(at, c.gameObject_);
            }
        }
    }
    if (!c.isTransform_) {
        c.listOrder_ = nextListOrder_++;
    }
    if (IsBuilding()) {
        wakeQueue_.push_back(&c);
    } else if (c.gameObject_->ActiveInHierarchy()) {
        WakeComponent(c);
    }
}

void App::WakeComponent(Component& c) {
    if (c.awoken_ || c.destroyed_) {
        return;
    }
    c.awoken_ = true;
    c.Awake();
    if (!c.destroyed_ && c.enabled_ && c.gameObject_->ActiveInHierarchy() && !c.enableCalled_) {
        SetEnableCalled(c, true);
        c.OnEnable();
        QueueStart(c);
    }
}

void App::QueueStart(Component& c) {
    if (!c.started_ && !c.startQueued_ && !c.isTransform_) {
        c.startQueued_ = true;
        startQueue_.push_back(&c);
    }
}

void App::OnActivated(GameObject& object) {
    auto& comps = object.components_;
    for (size_t i = 0; i < comps.size(); ++i) {
        Component& c = *comps[i];
        if (c.destroyed_) {
            continue;
        }
        if (!c.awoken_) {
            if (!IsBuilding()) {
                WakeComponent(c);
            }
        } else if (c.enabled_ && !c.enableCalled_) {
            SetEnableCalled(c, true);
            c.OnEnable();
            QueueStart(c);
        }
        if (!object.ActiveInHierarchy()) {
            break; // a callback switched it off again
        }
    }
}

void App::OnDeactivated(GameObject& object) {
    auto& comps = object.components_;
    for (size_t i = 0; i < comps.size(); ++i) {
        Component& c = *comps[i];
        if (c.enableCalled_) {
            SetEnableCalled(c, false);
            c.OnDisable();
        }
        scheduler_->StopAll(&c);
    }
}

void App::EnableComponent(Component& c) {
    if (c.gameObject_->ActiveInHierarchy() && !c.enableCalled_ && !c.destroyed_) {
        SetEnableCalled(c, true);
        c.OnEnable();
        QueueStart(c);
    }
}

void App::DisableComponent(Component& c) {
    if (c.enableCalled_) {
        SetEnableCalled(c, false);
        c.OnDisable();
    }
}

// Builds nest, and only the outermost end wakes what was created. With depth 2, the first call
// lowers it to 1 and returns; the second reaches 0 and drains the queue.
void App::EndBuild() {
    assert(buildDepth_ > 0);
    if (--buildDepth_ > 0) {
        return;
    }
    std::vector<Component*> batch;
    // Swapped out first, because an Awake may instantiate something and so run a whole build of
    // its own on wakeQueue_.
    batch.swap(wakeQueue_);
    for (Component* c : batch) {
        if (!c->destroyed_ && c->gameObject_->ActiveInHierarchy()) {
            WakeComponent(*c);
        }
    }
}

// Copies one object and then its children, depth first, so parents are created and later woken
// before their children. Each original is mapped to its copy in ctx. Must run inside a build, or
// components would wake half assembled.
GameObject& App::CloneTree(const GameObject& original, Transform* parent, CloneContext& ctx,
                           std::vector<GameObject*>& created) {
    GameObject& copy = CreateGameObject(original.GetName(), parent);
    created.push_back(&copy);
    copy.activeSelf_ = original.activeSelf_;
    // Derived from the parent directly, without callbacks: an original that is active itself gives
    // an inactive copy under an inactive parent.
    copy.activeInHierarchy_ =
        original.activeSelf_ && (parent ? parent->GetGameObject().ActiveInHierarchy() : true);
    copy.layer_ = original.layer_;
    copy.tag_ = original.tag_;
    ctx.Map(&original, &copy);
    Transform& t = copy.GetTransform();
    const Transform& ot = original.GetTransform();
    t.localPosition_ = ot.localPosition_;
    t.localRotation_ = ot.localRotation_;
    t.localScale_ = ot.localScale_;
    ctx.Map(&ot, &t);
    // Starts at 1 because the copy was created with its own Transform, filled in above.
    for (size_t i = 1; i < original.components_.size(); ++i) {
        const Component& c = *original.components_[i];
        if (c.destroyed_) {
            continue;
        }
        std::unique_ptr<Component> clone = c.CloneComponent();
        ctx.Map(&c, clone.get());
        copy.AttachComponent(std::move(clone));
    }
    std::vector<Transform*> children = ot.Children();
    for (Transform* child : children) {
        if (!child->GetGameObject().destroyed_) {
            CloneTree(child->GetGameObject(), &t, ctx, created);
        }
    }
    return copy;
}

GameObject& App::Instantiate(const GameObject& original, Transform* parent) {
    return CloneAndPlace(original, parent, nullptr, nullptr);
}

GameObject& App::Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                             Transform* parent) {
    return CloneAndPlace(original, parent, &position, &rotation);
}

GameObject& App::CloneAndPlace(const GameObject& original, Transform* parent, const Vector3* position,
                               const Quaternion* rotation) {
    BeginBuild();
    std::vector<GameObject*> created;
    GameObject* root = nullptr;
    {
        CloneContext ctx;
        root = &CloneTree(original, parent, ctx, created);
        // Runs once the whole tree is mapped, since a reference may point at an object cloned
        // after its holder.
        ctx.Finish();
    }
    // Placed before anything wakes, so Awake already sees where the clone stands.
    if (position) {
        root->GetTransform().SetPosition(*position);
    }
    if (rotation) {
        root->GetTransform().SetRotation(*rotation);
    }
    EndBuild();
    return *root;
}

// Queues a request and calls nothing yet. Without a delay the object is marked at once; with one
// it stays unmarked until it is destroyed. At game time 2.0 a delay of 0.5 falls due at 2.5, 30
// frames later at scale 1, and is held off while time is paused. A negative delay counts as zero.
// Asking twice is harmless, since the second request finds the object destroyed.
void App::Destroy(GameObject* object, double delay) {
    if (!object || !object->IsLive() || object->destroyed_) {
        return;
    }
    if (delay <= 0) {
        object->markedForDestroy_ = true;
    }
    pendingDestroys_.push_back({RefBase(object), false, gameTime_ + std::max(0.0, delay)});
}

void App::Destroy(Component* component, double delay) {
    if (!component || component->destroyed_ || !component->gameObject_ || !component->gameObject_->IsLive()) {
        return;
    }
    if (component->isTransform_) {
        Log::Warning("a Transform cannot be destroyed on its own; destroy its object instead");
        return;
    }
    if (delay <= 0) {
        component->markedForDestroy_ = true;
    }
    pendingDestroys_.push_back({RefBase(component), true, gameTime_ + std::max(0.0, delay)});
}

void App::DontDestroyOnLoad(GameObject& object) {
    if (!object.IsLive()) {
        return;
    }
    // Only the root's handle changes: DestroySceneObjects selects by roots, so the whole tree
    // follows.
    GameObject& root = object.GetTransform().GetRoot().GetGameObject();
    root.scene_ = SceneManager::PERSISTENT_SCENE_HANDLE;
}

// Scans every slot, holes included, and returns the first match in creation order. Inactive
// objects are not found.
GameObject* App::FindGameObject(std::string_view name) const {
    for (const auto& o : objects_) {
        if (o && !o->destroyed_ && o->ActiveInHierarchy() && o->GetName() == name) {
            return o.get();
        }
    }
    return nullptr;
}

void App::DestroyNow(GameObject& object) {
    // Collect the subtree first: callbacks may reparent or create objects.
    std::vector<GameObject*> tree;
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        if (g->destroyed_) {
            continue;
        }
        g->destroyed_ = true;
        g->markedForDestroy_ = true;
        tree.push_back(g);
        destroyedObjects_.push_back(g);
        const auto& children = g->GetTransform().Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            stack.push_back(&(*it)->GetGameObject());
        }
    }
    for (GameObject* g : tree) {
        for (auto& c : g->components_) {
            if (c->enableCalled_) {
                SetEnableCalled(*c, false);
                c->OnDisable();
            }
        }
    }
    for (GameObject* g : tree) {
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component& c = *g->components_[i];
            scheduler_->StopAll(&c);
            if (!c.destroyed_) {
                destroyedComponents_.push_back(&c);
            }
            if (c.awoken_ && !c.destroyed_) {
                MarkDestroyed(c);
                c.OnDestroy();
            }
            MarkDestroyed(c);
            scheduler_->StopAll(&c); // OnDestroy may have started one
        }
    }
    object.GetTransform().DetachFromParent();
    needsCompact_ = true;
}

void App::DestroyComponentNow(Component& c) {
    if (c.destroyed_) {
        return;
    }
    if (c.enableCalled_) {
        SetEnableCalled(c, false);
        c.OnDisable();
    }
    scheduler_->StopAll(&c);
    bool awoken = c.awoken_;
    MarkDestroyed(c);
    destroyedComponents_.push_back(&c);
    objectsLosingComponents_.push_back(c.gameObject_);
    if (awoken) {
        c.OnDestroy();
    }
    scheduler_->StopAll(&c);
    needsCompact_ = true;
}

void App::ProcessDestruction() {
    // Game time is a sum of rounded steps: 30 steps of 1/60 may land just below 0.5, and without
    // the slack such a delay would end a frame late.
    constexpr double slack = 1e-7;
    // An OnDestroy may ask for more destruction, which a further pass does in the same frame. The
    // bound stops an endless chain, whose rest stays queued for the next frame.
    for (int pass = 0; pass < 16 && !pendingDestroys_.empty(); ++pass) {
        std::vector<PendingDestroy> due, later;
        for (auto& p : pendingDestroys_) {
            if (!p.target.IsAlive()) {
                continue;
            }
            if (gameTime_ + slack >= p.dueGameTime) {
                due.push_back(std::move(p));
            } else {
                later.push_back(std::move(p));
            }
        }
        // Put back before any callback runs, so new requests are appended to the waiting ones
        // instead of being lost.
        pendingDestroys_ = std::move(later);
        if (due.empty()) {
            break;
        }
        for (auto& p : due) {
            Object* target = p.target.GetObject();
            if (!target) {
                continue;
            }
            if (p.isComponent) {
                DestroyComponentNow(*static_cast<Component*>(target));
            } else {
                auto* go = static_cast<GameObject*>(target);
                if (!go->destroyed_) {
                    DestroyNow(*go);
                }
            }
        }
    }
    Compact();
}

// Destroys and frees at once instead of queuing. The scene is read from the roots alone, and
// children go with their root. A new root created by a callback is not in the list and stays.
void App::DestroySceneObjects(int sceneHandle) {
    std::vector<GameObject*> roots;
    for (auto& o : objects_) {
        if (o && !o->destroyed_ && !o->GetTransform().GetParent() && o->scene_ == sceneHandle) {
            roots.push_back(o.get());
        }
    }
    for (GameObject* r : roots) {
        if (!r->destroyed_) {
            DestroyNow(*r);
        }
    }
    Compact();
}

void App::Compact() {
    if (!needsCompact_) {
        return;
    }
    needsCompact_ = false;
    auto dead = [](Component* c) { return c->destroyed_; };
    for (Component* c : destroyedComponents_) {
        Unlist(updaters_, c->updateIndex_, updaterHoles_);
        Unlist(lateUpdaters_, c->lateUpdateIndex_, lateUpdaterHoles_);
    }
    destroyedComponents_.clear();
    std::erase_if(startQueue_, dead);
    std::erase_if(wakeQueue_, dead);
    for (GameObject* o : objectsLosingComponents_) {
        if (!o->destroyed_ && std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) {
                return c->destroyed_;
            })) {
            o->ForgetComponentTypes();
        }
    }
    objectsLosingComponents_.clear();
    // Freed in creation order, as a sweep of the whole list would.
    std::sort(destroyedObjects_.begin(), destroyedObjects_.end(),
              [](const GameObject* x, const GameObject* y) { return x->appIndex_ < y->appIndex_; });
    std::vector<GameObject*> freeing;
    freeing.swap(destroyedObjects_);
    for (GameObject* o : freeing) {
        for (TypeCarriers& kept : carriers_) {
            std::vector<GameObject*>& list = kept.objects;
            auto at = std::lower_bound(list.begin(), list.end(), o, CreatedBefore);
            if (at != list.end() && *at == o) {
                list.erase(at);
            }
        }
        objects_[o->appIndex_].reset();
        ++objectHoles_;
    }
    CloseHoles();
}

void App::List(std::vector<Listed>& list, Component& c, size_t Component::*index) {
    if (list.empty() || list.back().order < c.listOrder_) {
        c.*index = list.size();
        list.push_back({&c, c.listOrder_, IsDue(&c)});
        return;
    }
    // Started after components registered later than it: its place is among them.
    auto at = std::lower_bound(list.begin(), list.end(), c.listOrder_,
                               [](const Listed& l, std::uint64_t order) { return l.order < order; });
    size_t from = static_cast<size_t>(at - list.begin());
    list.insert(at, {&c, c.listOrder_, IsDue(&c)});
    for (size_t i = from; i < list.size(); ++i) {
        if (list[i].component) {
            list[i].component->*index = i;
        }
    }
}

bool App::IsDue(const Component* c) {
    return c && c->started_ && c->enableCalled_ && !c->destroyed_;
}

void App::SetEnableCalled(Component& c, bool called) {
    c.enableCalled_ = called;
    SyncLive(c);
}

void App::MarkDestroyed(Component& c) {
    c.destroyed_ = true;
    SyncLive(c);
}

void App::SyncLive(const Component& c) {
    const bool live = IsDue(&c);
    if (c.updateIndex_ != Component::NOT_LISTED) {
        updaters_[c.updateIndex_].live = live;
    }
    if (c.lateUpdateIndex_ != Component::NOT_LISTED) {
        lateUpdaters_[c.lateUpdateIndex_].live = live;
    }
}

void App::Unlist(std::vector<Listed>& list, size_t& index, size_t& holes) {
    if (index != Component::NOT_LISTED) {
        list[index].component = nullptr;
        list[index].live = false;
        index = Component::NOT_LISTED;
        ++holes;
    }
}

void App::CloseListHoles() {
    // Walked twice a frame, so closed up sooner than the object list: once a quarter of the list
    // is holes, which still costs each hole a bounded share of one pass over the list.
    constexpr size_t MIN_LIST_HOLES = 16;
    auto closeUp = [](std::vector<Listed>& list, size_t& holes, size_t Component::*index) {
        if (holes > MIN_LIST_HOLES && holes * 4 > list.size()) {
            std::erase_if(list, [](const Listed& l) { return l.component == nullptr; });
            for (size_t i = 0; i < list.size(); ++i) {
                list[i].component->*index = i;
            }
            holes = 0;
        }
    };
    closeUp(updaters_, updaterHoles_, &Component::updateIndex_);
    closeUp(lateUpdaters_, lateUpdaterHoles_, &Component::lateUpdateIndex_);
}

void App::CloseHoles() {
    constexpr size_t MIN_HOLES = 64;
    CloseListHoles();
    if (objectHoles_ > MIN_HOLES && objectHoles_ * 2 > objects_.size()) {
        std::erase(objects_, nullptr);
        for (size_t i = 0; i < objects_.size(); ++i) {
            objects_[i]->appIndex_ = i;
        }
        objectHoles_ = 0;
    }
}

// --- the frame -------------------------------------------------------------------------------

void App::RunStartPhase() {
    for (int pass = 0; pass < MAX_START_PASSES && !startQueue_.empty(); ++pass) {
        std::vector<Component*> batch;
        batch.swap(startQueue_);
        for (Component* c : batch) {
            c->startQueued_ = false;
        }
        for (Component* c : batch) {
            if (c->destroyed_ || c->started_ || !c->enableCalled_) {
                continue;
            }
            c->started_ = true;
            List(updaters_, *c, &Component::updateIndex_);
            List(lateUpdaters_, *c, &Component::lateUpdateIndex_);
            c->Start();
        }
    }
}

void App::RunHooks(FramePhase phase) {
    // Hooks of this phase as they stand when it starts, in the order they were added, without a
    // copy of the list each phase: a hook added during the phase waits for the next one, and a
    // hook removed during the phase is not called after its removal.
    const HookId lastAtStart = nextHookId_ - 1;
    for (size_t i = 0; i < hooks_.size(); ++i) {
        if (hooks_[i].phase != phase || hooks_[i].id > lastAtStart) {
            continue;
        }
        HookId id = hooks_[i].id;
        std::shared_ptr<std::function<void()>> fn = hooks_[i].fn; // lives through its own removal
        (*fn)();
        // With ids 3, 5, 8 and hook 5 running at index 1: if it removes 3, the search finds 5 at 0
        // and the loop goes on to 8. If it removes itself, the search finds 8 at 1, and the step
        // back lets the loop land there. At index 0 the step back wraps around and the ++ undoes
        // it.
        if (i >= hooks_.size() || hooks_[i].id != id) {
            // The list changed under the call: carry on after this hook's place.
            i = static_cast<size_t>(std::lower_bound(hooks_.begin(), hooks_.end(), id,
                                                     [](const Hook& h, HookId x) { return h.id < x; }) -
                                    hooks_.begin());
            if (i < hooks_.size() && hooks_[i].id == id) {
                continue;
            }
            --i; // removed: the next hook now stands where it stood (the loop's ++ comes first)
        }
    }
}

// Ids only grow and hooks are appended, so hooks_ stays sorted by id, which the search in RunHooks
// depends on.
App::HookId App::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
    HookId id = nextHookId_++;
    hooks_.push_back({id, phase, std::make_shared<std::function<void()>>(std::move(hook))});
    return id;
}

void App::RemovePhaseHook(HookId id) {
    std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

void App::Step(bool draw) {
    unscaledDeltaTime_ = FIXED_STEP;
    deltaTime_ = FIXED_STEP * static_cast<double>(TimeScale());
    realTime_ += unscaledDeltaTime_;
    gameTime_ += deltaTime_;
    ++frameCount_;
    lateInFrame_ = false;
    inFrame_ = true;

    RunHooks(FramePhase::Input);
    RunStartPhase();
    size_t count = updaters_.size();
    for (size_t i = 0; i < count; ++i) {
        // Most listed components are switched off (the pooled bullets and effects): the entry
        // says which to call without reading each component.
        assert(updaters_[i].live == IsDue(updaters_[i].component));
        if (updaters_[i].live) {
            Component* c = updaters_[i].component;
            c->Update();
            if (c->skipsUpdate_) {
                Unlist(updaters_, c->updateIndex_, updaterHoles_);
            }
        }
    }
    lateInFrame_ = true;
    scheduler_->RunFramePhase();
    RunHooks(FramePhase::Tweens);
    count = lateUpdaters_.size();
    for (size_t i = 0; i < count; ++i) {
        assert(lateUpdaters_[i].live == IsDue(lateUpdaters_[i].component));
        if (lateUpdaters_[i].live) {
            Component* c = lateUpdaters_[i].component;
            c->LateUpdate();
            if (c->skipsLateUpdate_) {
                Unlist(lateUpdaters_, c->lateUpdateIndex_, lateUpdaterHoles_);
            }
        }
    }
    // A component without an Update or a LateUpdate leaves its hole in its first frame.
    CloseListHoles();
    RunHooks(FramePhase::Physics);
    if (draw && !headless_) {
        RunHooks(FramePhase::Draw);
    }
    scheduler_->RunEndOfFramePhase();
    ProcessDestruction();
    scenes_->ProcessPending();
    inFrame_ = false;
    OnFrameEnd.Invoke();
    lateInFrame_ = false;
}

void App::Run(const RunLimits& limits, int stepsPerDraw, const std::function<int()>& pace) {
    stepsPerDraw = std::max(1, stepsPerDraw);
    auto limitReached = [&] {
        // Both limits count from the App's creation, not from this call. The small tolerance lets
        // 60 frames satisfy a limit of 1 second even if the summed steps round to slightly less.
        return (limits.maxFrames >= 0 && static_cast<std::int64_t>(frameCount_) >= limits.maxFrames) ||
               (limits.maxSeconds >= 0 && realTime_ + 1e-9 >= limits.maxSeconds);
    };
    while (!quitRequested_) {
        int owed = pace ? std::max(1, pace()) : 1;
        // With 2 steps owed, 3 steps per draw and game speed 2 this is 12, and only the twelfth
        // draws. It is computed before the batch, so a speed changed during it counts from the
        // next one.
        int steps = owed * stepsPerDraw * gameSpeed_;
        for (int k = 1; k <= steps && !quitRequested_; ++k) {
            // Checked before each step, so a limit is not overrun within a batch; one reached
            // midway returns without a drawn step.
            if (limitReached()) {
                return;
            }
            Step(k == steps);
        }
    }
}

void App::HoldPause(const std::string& owner) {
    if (!IsPauseHeld(owner)) {
        pauseHolds_.push_back(owner);
    }
}

// Step reads the scale at its start, so a release during a frame is felt from the next one.
void App::ReleasePause(const std::string& owner) {
    std::erase(pauseHolds_, owner);
}

bool App::IsPauseHeld(const std::string& owner) const {
    return std::find(pauseHolds_.begin(), pauseHolds_.end(), owner) != pauseHolds_.end();
}

} // namespace engine
