#pragma once
// The shared cloning service for template objects.

#include <typeinfo>

#include "engine/core/App.h"

namespace lanefront {

class GameInstantiator : public engine::Component {
    LF_COMPONENT(GameInstantiator)
public:
    ~GameInstantiator() override;

    static GameInstantiator* Instance() { return instance_; }

    void Awake() override;
    void OnDestroy() override;

    // Clones the template at a world position and rotation, under `parent` or at the scene root.
    // A null template gives null; a clone without a T throws std::bad_cast.
    template <class T>
    static T* OverrideInstantiate(const engine::GameObject* objectToInstantiate,
                                  const engine::Vector3& position, const engine::Quaternion& quaternion,
                                  engine::Transform* parent = nullptr) {
        if (!objectToInstantiate) {
            return nullptr;
        }
        engine::GameObject& clone =
            engine::App::Get().Instantiate(*objectToInstantiate, position, quaternion, parent);
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            return &clone;
        } else {
            T* component = clone.GetComponent<T>();
            if (!component) {
                throw std::bad_cast();
            }
            return component;
        }
    }

private:
    static inline GameInstantiator* instance_ = nullptr;
};

} // namespace lanefront
