#pragma once
// Components: the behaviour attached to a game object.
//
// Life cycle, in this order for each component:
//   Awake       once, when the component first exists on an active object. Objects created
//               together (a scene load, a clone) all exist before the first of them wakes.
//   OnEnable    whenever it becomes enabled on an active object (right after Awake the first time).
//   Start       once, before its first Update, in the start phase of the frame after it was
//               enabled (or of the same frame, when it was created during that phase).
//   Update      every frame while enabled on an active object.
//   LateUpdate  every frame, after the tweens, while enabled on an active object.
//   OnDisable   when it stops being enabled on an active object, and before it is destroyed.
//   OnDestroy   once, when it is destroyed at the end of the frame (only if it ever woke).
//
// A component kind is copyable (a clone copies its authored fields); declare it with
// LF_COMPONENT(ClassName) in the class body. Handles to other objects are Ref<T>, so that a
// clone's references into its own tree follow the clone.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {

class App;
class GameObject;
class Transform;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    ~Component() override;

    GameObject& GetGameObject() const { return *gameObject_; }
    Transform& GetTransform() const;
    bool HasGameObject() const { return gameObject_ != nullptr; }

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A component that does not override these is dropped from the App's per-frame lists the
    // first time the empty one runs (a battle has tens of thousands of components, mostly mesh
    // renderers, and few of them do anything per frame). An override must not call them.
    virtual void Update() { skipsUpdate_ = true; }
    virtual void LateUpdate() { skipsLateUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Starts a sequence owned by this component; it runs at once up to its first wait.
    // Starting one on an inactive object does nothing and returns an empty handle.
    CoroutineHandle StartCoroutine(Coroutine coroutine);
    void StopCoroutine(CoroutineHandle handle);
    void StopAllCoroutines();

    // Defined in GameObject.h: include it wherever this is called.
    template <class T>
    T* GetComponent() const;

    virtual std::unique_ptr<Component> CloneComponent() const = 0;
    virtual const char* TypeName() const = 0;

    bool HasAwoken() const { return awoken_; }
    bool HasStarted() const { return started_; }
    bool IsMarkedForDestroy() const { return markedForDestroy_; }

private:
    friend class App;
    friend class GameObject;
    friend class Transform;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false; // OnEnable ran and OnDisable has not
    bool startQueued_ = false;
    bool markedForDestroy_ = false;
    bool destroyed_ = false;
    bool skipsUpdate_ = false, skipsLateUpdate_ = false;
    size_t updateIndex_ = NOT_LISTED, lateUpdateIndex_ = NOT_LISTED; // its slots in the App's lists
    std::uint64_t listOrder_ = 0; // its place in the App's lists: the order of registration
    bool isTransform_ = false;    // set by Transform: asked of every component the App registers
    static constexpr size_t NOT_LISTED = static_cast<size_t>(-1);
};

} // namespace engine

#define LF_COMPONENT(ClassName)                                                                              \
public:                                                                                                      \
    std::unique_ptr<::engine::Component> CloneComponent() const override {                                   \
        return std::make_unique<ClassName>(*this);                                                           \
    }                                                                                                        \
    const char* TypeName() const override {                                                                  \
        return #ClassName;                                                                                   \
    }                                                                                                        \
    static constexpr const char* StaticTypeName() {                                                          \
        return #ClassName;                                                                                   \
    }                                                                                                        \
                                                                                                             \
private:
