/*
 * Gathers the rigid bodies and colliders below an object and switches them together between
 * following the animated pose and being simulated. Waking fills the lists only if both are empty,
 * then forces the inactive state; after that SetRagdollActive acts only on a change.
 */
#include "engine/physics/Ragdoll.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void CollectRagdollParts(const GameObject& root, std::vector<Ref<Rigidbody>>& bones,
                         std::vector<Ref<Collider>>& colliders) {
    bones.clear();
    colliders.clear();
    // Starting at the children is what leaves the root's own body and collider out; each child's
    // search covers its whole subtree, inactive objects included.
    for (Transform* child : root.GetTransform().Children()) {
        for (Rigidbody* rb : child->GetGameObject().GetComponentsInChildren<Rigidbody>(true)) {
            bones.emplace_back(rb);
        }
        for (Collider* c : child->GetGameObject().GetComponentsInChildren<Collider>(true)) {
            colliders.emplace_back(c);
        }
    }
}

void SetRagdollPartsActive(const std::vector<Ref<Rigidbody>>& bones,
                           const std::vector<Ref<Collider>>& colliders, bool active) {
    // Bones change kind first: a collider switched on joins its body already simulated.
    for (const auto& bone : bones) {
        // An entry whose Ref is empty is skipped, so the rest of the skeleton still switches.
        if (bone) {
            bone->SetKinematic(!active);
        }
    }
    for (const auto& c : colliders) {
        if (c) {
            c->SetEnabled(active);
        }
    }
}

void Ragdoll::CollectBones() {
    CollectRagdollParts(GetGameObject(), bones, colliders);
}

void Ragdoll::Awake() {
    // One entry in either list is enough to turn collection off, and the other list then stays as
    // authored.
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
    SetRagdollPartsActive(bones, colliders, active);
}

} // namespace engine
