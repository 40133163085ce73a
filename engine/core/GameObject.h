#pragma once
// A game object: a named node of the scene with a Transform and any number of components.
//
// Live objects belong to the App and take part in the frame; template objects belong to an
// ObjectTemplate and never run: they are only cloned (App::Instantiate).

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class App;
class ObjectTemplate;
struct SceneInfo;

class GameObject final : public Object {
public:
    ~GameObject() override;
    GameObject(const GameObject&) = delete;

    Transform& GetTransform() const { return *transform_; }

    // Creates a component. On a live, active object it wakes at once (unless the object is
    // part of a load or clone still being built, when it wakes with the rest).
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        AttachComponent(std::move(owned));
        return ref;
    }
    Component& AttachComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const TypedComponent& m : ComponentsOfType<T>()) {
            if (!m.component->destroyed_) {
                return static_cast<T*>(m.typed);
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const TypedComponent& m : ComponentsOfType<T>()) {
            if (!m.component->destroyed_) {
                out.push_back(static_cast<T*>(m.typed));
            }
        }
        return out;
    }

    // A component that is a T, and the same object seen as a T (`typed` is a T*).
    struct TypedComponent {
        Component* component;
        void* typed;
    };
    // Every component that is a T, in component order, destroyed ones included. The answer is
    // remembered until a component is added or removed: the UI asks the same objects the same
    // questions every frame, and each dynamic_cast costs a walk of the class hierarchy with
    // string compares. Adding or removing components invalidates the returned list.
    template <class T>
    const std::vector<TypedComponent>& ComponentsOfType() const {
        // Identity of the type_info is enough: were a type to have two (across shared
        // libraries), it would only be cached twice.
        const std::type_info* type = &typeid(T);
        for (const TypeCacheEntry& e : typeCache_) {
            if (e.type == type) {
                return e.matches;
            }
        }
        TypeCacheEntry& entry = typeCache_.emplace_back();
        entry.type = type;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) {
                entry.matches.push_back({c.get(), t});
            }
        }
        return entry.matches;
    }
    // This object first, then its descendants depth-first in child order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return nullptr;
        }
        if (T* t = GetComponent<T>()) {
            return t;
        }
        for (Transform* child : transform_->Children()) {
            if (T* t = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = transform_; t; t = t->GetParent()) {
            if (T* c = t->GetGameObject().GetComponent<T>()) {
                return c;
            }
        }
        return nullptr;
    }
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    int GetLayer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    const std::string& GetTag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    bool IsLive() const { return app_ != nullptr; }
    App* GetApp() const { return app_; }
    ObjectTemplate* GetTemplate() const { return template_; }
    // The scene this object's root belongs to (0 for template objects).
    int GetSceneHandle() const;
    bool IsMarkedForDestroy() const { return markedForDestroy_; }

private:
    friend class App;
    friend class ObjectTemplate;
    friend class Transform;
    GameObject(std::string name, App* app, ObjectTemplate* owner);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return;
        }
        for (T* t : GetComponents<T>()) {
            out.push_back(t);
        }
        for (Transform* child : transform_->Children()) {
            child->GetGameObject().CollectInChildren<T>(out, includeInactive);
        }
    }
    void RefreshActiveInHierarchy(bool parentActive);
    void ForgetComponentTypes() { typeCache_.clear(); }

    struct TypeCacheEntry {
        const std::type_info* type = nullptr;
        std::vector<TypedComponent> matches;
    };
    mutable std::vector<TypeCacheEntry> typeCache_;

    App* app_ = nullptr;
    ObjectTemplate* template_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    int layer_ = 0;
    std::string tag_;
    int scene_ = 0; // meaningful on roots
    bool markedForDestroy_ = false;
    bool destroyed_ = false;
    size_t appIndex_ = 0; // its slot in the App's object list
};

// Shows or hides an authored object that may be missing, as screens do with their optional parts.
inline void SetActiveIfPresent(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.Get()) {
        o->SetActive(active);
    }
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

// Owns a tree of template objects (authored in assets/templates or built in code). Template
// objects never run; the App clones them.
class ObjectTemplate {
public:
    explicit ObjectTemplate(std::string name);
    ~ObjectTemplate();
    ObjectTemplate(const ObjectTemplate&) = delete;
    ObjectTemplate& operator=(const ObjectTemplate&) = delete;

    GameObject& Root() const { return *objects_.front(); }
    GameObject& CreateChild(GameObject& parent, std::string name);
    const std::string& GetName() const { return Root().GetName(); }

private:
    std::vector<std::unique_ptr<GameObject>> objects_;
};

} // namespace engine
