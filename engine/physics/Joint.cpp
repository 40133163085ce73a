/*
 * Registers a joint with the physics world while it is enabled on a live object.
 */
#include "engine/physics/Joint.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Joint::OnEnable() {
    if (GetGameObject().IsLive()) {
        PhysicsWorld::Get(*GetGameObject().GetApp()).AddJoint(*this);
    }
}

void Joint::OnDisable() {
    // The world's destructor clears this flag too, so a later disable stops here.
    if (!registered_) {
        return;
    }
    if (auto* world = PhysicsWorld::Find(*GetGameObject().GetApp())) {
        world->RemoveJoint(*this);
    }
}

} // namespace engine
