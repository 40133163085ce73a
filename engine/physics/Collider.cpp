/*
 * Passes a collider's enabling, disabling and shape changes on to the physics world, with a
 * non-null body_ marking a collider that is in it.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Rigidbody* Collider::AttachedRigidbody() const {
    return body_ ? body_->rigidbody : nullptr;
}

void Collider::Refresh() {
    if (body_ && HasGameObject() && GetGameObject().IsLive()) {
        PhysicsWorld::Get(*GetGameObject().GetApp()).RefreshCollider(*this);
    }
}

void Collider::OnEnable() {
    if (GetGameObject().IsLive()) {
        PhysicsWorld::Get(*GetGameObject().GetApp()).AddCollider(*this);
    }
}

void Collider::OnDisable() {
    // Null, for example, when OnEnable skipped an object that was not live; there is nothing to
    // remove.
    if (!body_) {
        return;
    }
    if (auto* world = PhysicsWorld::Find(*GetGameObject().GetApp())) {
        world->RemoveCollider(*this);
    }
}

} // namespace engine
