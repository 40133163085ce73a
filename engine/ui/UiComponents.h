#pragma once
// Component loops for the UI passes, which visit every element each frame: no allocation, and
// only components that take part (enabled, on an active object, not destroyed).

#include "engine/core/GameObject.h"

namespace engine::ui_detail {

template <class T, class Fn>
void ForEachActive(const GameObject& object, Fn&& fn) {
    for (const auto& c : object.Components()) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsActiveAndEnabled()) {
            fn(*t);
        }
    }
}

template <class T>
T* FirstActive(const GameObject& object) {
    for (const auto& c : object.Components()) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsActiveAndEnabled()) {
            return t;
        }
    }
    return nullptr;
}

// Enabled but possibly on an inactive object (canvas lookups of an element being laid out or
// moved while hidden).
template <class T>
T* FirstEnabled(const GameObject& object) {
    for (const auto& c : object.Components()) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsEnabled() && !c->IsMarkedForDestroy()) {
            return t;
        }
    }
    return nullptr;
}

} // namespace engine::ui_detail
