/*
 * Builds game objects, attaches their components and carries activity changes down the transform
 * tree. An object's effective state combines its own flag with its parent's effective state, and
 * is stored rather than worked out on each query. Only objects with an App report changes to it;
 * template objects have a null App and just keep the flags.
 */
#include "engine/core/GameObject.h"

#include "engine/core/App.h"

namespace engine {

GameObject::GameObject(std::string name, App* app, ObjectTemplate* owner)
    : Object(std::move(name)), app_(app), template_(owner) {
    // The Transform goes in directly, so it is the first component and is not passed to
    // RegisterComponent here.
    auto t = std::make_unique<Transform>();
    t->gameObject_ = this;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

Component& GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject_ = this;
    // Lifecycle flags are cleared before registration, so the App receives the component as one
    // that has not run.
    c.awoken_ = c.started_ = c.enableCalled_ = c.startQueued_ = false;
    components_.push_back(std::move(component));
    ForgetComponentTypes();
    if (app_) {
        app_->RegisterComponent(c);
    }
    return c;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    Transform* parent = transform_->GetParent();
    // A root counts as having an active parent.
    RefreshActiveInHierarchy(parent ? parent->GetGameObject().ActiveInHierarchy() : true);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // Descendants depend on this object only through its effective state, so an unchanged value
    // ends the walk here.
    if (now == activeInHierarchy_) {
        return;
    }
    activeInHierarchy_ = now;
    // Parents wake before children, and sleep before them too.
    if (app_ && !destroyed_) {
        if (now) {
            app_->OnActivated(*this);
        } else {
            app_->OnDeactivated(*this);
        }
    }
    // The child list can change inside a callback; walk a copy.
    std::vector<Transform*> children = transform_->Children();
    for (Transform* child : children) {
        // Reads the member again instead of `now`, since a callback may have switched this object
        // meanwhile.
        child->GetGameObject().RefreshActiveInHierarchy(activeInHierarchy_);
    }
}

int GameObject::GetSceneHandle() const {
    if (!app_) {
        return 0;
    }
    const Transform* root = transform_;
    while (root->GetParent()) {
        root = root->GetParent();
    }
    return root->GetGameObject().scene_;
}

ObjectTemplate::ObjectTemplate(std::string name) {
    // The constructor is private, which std::make_unique cannot reach, hence the plain new.
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name), nullptr, this)));
}

ObjectTemplate::~ObjectTemplate() = default;

GameObject& ObjectTemplate::CreateChild(GameObject& parent, std::string name) {
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name), nullptr, this)));
    GameObject& child = *objects_.back();
    child.GetTransform().SetParent(&parent.GetTransform(), false);
    return child;
}

} // namespace engine
