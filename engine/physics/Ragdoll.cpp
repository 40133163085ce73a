#include "engine/physics/Ragdoll.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void Ragdoll::CollectBones() {
    bones.clear();
    colliders.clear();
    for (Transform* child : GetTransform().Children()) {
        for (Rigidbody* rb : child->GetGameObject().GetComponentsInChildren<Rigidbody>(true)) {
            bones.emplace_back(rb);
        }
        for (Collider* c : child->GetGameObject().GetComponentsInChildren<Collider>(true)) {
            colliders.emplace_back(c);
        }
    }
}

void Ragdoll::Awake() {
    if (bones.empty() && colliders.empty()) {
        CollectBones();
    }
    active_ = true; // so that the call below applies to every bone
    SetRagdollActive(false);
}

void Ragdoll::SetRagdollActive(bool active) {
    if (active_ == active) {
        return;
    }
    active_ = active;
    // Bones change kind first: a collider switched on joins its body already simulated.
    for (auto& bone : bones) {
        if (bone) {
            bone->SetKinematic(!active);
        }
    }
    for (auto& c : colliders) {
        if (c) {
            c->SetEnabled(active);
        }
    }
}

} // namespace engine
