#pragma once
// A ragdoll: the bones of a body (descendant objects with a Rigidbody, a collider and a Joint
// to the parent bone). While the unit lives the bones are kinematic and their colliders off,
// so they follow the animated pose and no query finds them; SetRagdollActive(true) hands them
// to the simulation with their colliders on, and the body falls.
//
// The lists are Refs, so a clone of a unit template controls the clone's own bones. With empty
// lists, the component collects every Rigidbody and Collider below its object (not on the
// object itself: a unit's own hit collider stays the unit's) when it wakes, and starts inactive.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// What every skeleton switch does, for components that keep their own lists of bones.
// Every Rigidbody and Collider below `root`, the root's own excluded.
void CollectRagdollParts(const GameObject& root, std::vector<Ref<Rigidbody>>& bones,
                         std::vector<Ref<Collider>>& colliders);
// Active: the bones are simulated and their colliders on; inactive: kinematic and off.
void SetRagdollPartsActive(const std::vector<Ref<Rigidbody>>& bones,
                           const std::vector<Ref<Collider>>& colliders, bool active);

class Ragdoll : public Component {
    LF_COMPONENT(Ragdoll)
public:
    std::vector<Ref<Rigidbody>> bones;
    std::vector<Ref<Collider>> colliders;

    // Fills `bones` and `colliders` from the objects below this one, inactive ones included.
    void CollectBones();
    void SetRagdollActive(bool active);
    bool IsRagdollActive() const { return active_; }

    void Awake() override;

private:
    bool active_ = false;
};

} // namespace engine
