#pragma once
// Component loops for the UI passes, which visit every element each frame: no allocation, and
// only components that take part (enabled, on an active object, not destroyed).

#include "engine/core/GameObject.h"

namespace engine::ui_detail {

template <class T, class Fn>
void ForEachActive(const GameObject& object, Fn&& fn) {
    // By index: a callback may add a component to the object, which renews the list.
    const auto* matches = &object.template ComponentsOfType<T>();
    for (size_t i = 0; i < matches->size(); ++i) {
        const GameObject::TypedComponent m = (*matches)[i];
        if (m.component->IsActiveAndEnabled()) {
            fn(*static_cast<T*>(m.typed));
            matches = &object.template ComponentsOfType<T>();
        }
    }
}

template <class T>
T* FirstActive(const GameObject& object) {
    for (const GameObject::TypedComponent& m : object.template ComponentsOfType<T>()) {
        if (m.component->IsActiveAndEnabled()) {
            return static_cast<T*>(m.typed);
        }
    }
    return nullptr;
}

// Enabled but possibly on an inactive object (canvas lookups of an element being laid out or
// moved while hidden).
template <class T>
T* FirstEnabled(const GameObject& object) {
    for (const GameObject::TypedComponent& m : object.template ComponentsOfType<T>()) {
        if (m.component->IsEnabled() && !m.component->IsMarkedForDestroy()) {
            return static_cast<T*>(m.typed);
        }
    }
    return nullptr;
}

} // namespace engine::ui_detail
