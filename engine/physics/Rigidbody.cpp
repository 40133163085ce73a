#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

btRigidBody* Live(const Rigidbody& owner, PhysicsBody* body) {
    if (!body) {
        return nullptr;
    }
    // Ensure comes before the pointer is read because bringing the body up to date may replace the
    // Bullet object; for the same reason callers fetch the pointer anew on each call.
    PhysicsWorld::Get(*owner.GetGameObject().GetApp()).Ensure(*body);
    return body->body.get();
}

// The simulated body; one that has settled for good reads as at rest.
btRigidBody* Simulated(const Rigidbody& owner, PhysicsBody* body) {
    btRigidBody* rb = Live(owner, body);
    return rb && !rb->isStaticOrKinematicObject() ? rb : nullptr;
}

// The simulated body for a push: one that has settled for good comes back to life first.
btRigidBody* Woken(const Rigidbody& owner, PhysicsBody* body) {
    if (body && body->settled) {
        PhysicsWorld::Get(*owner.GetGameObject().GetApp()).Wake(*body);
    }
    return Simulated(owner, body);
}

} // namespace

void Rigidbody::OnEnable() {
    if (GetGameObject().IsLive()) {
        PhysicsWorld::Get(*GetGameObject().GetApp()).AddRigidbody(*this);
    }
}

void Rigidbody::OnDisable() {
    if (!body_) {
        return;
    }
    // Find, unlike Get, does not create a world, so disabling a component never brings one into
    // being.
    if (auto* world = PhysicsWorld::Find(*GetGameObject().GetApp())) {
        world->RemoveRigidbody(*this);
    }
}

void Rigidbody::SetKinematic(bool kinematic) {
    isKinematic = kinematic; // rebuilt even when unchanged: the field may have been edited directly
    if (body_) {
        PhysicsWorld::Get(*GetGameObject().GetApp()).RebuildRigidbody(*this);
    }
}

void Rigidbody::SetMass(float kilograms) {
    mass = kilograms;
    if (body_) {
        PhysicsWorld::Get(*GetGameObject().GetApp()).RebuildRigidbody(*this);
    }
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity = use;
    if (btRigidBody* rb = Woken(*this, body_)) {
        if (use) {
            rb->setFlags(rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            rb->setGravity(ToBt(PhysicsWorld::Get(*GetGameObject().GetApp()).GetGravity()));
        } else {
            rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            rb->setGravity(btVector3(0, 0, 0));
        }
        rb->activate(true);
    }
}

void Rigidbody::SetDrag(float linear, float angular) {
    drag = linear;
    angularDrag = angular;
    if (btRigidBody* rb = Live(*this, body_)) {
        // Bullet takes damping as a fraction, so only the live value is limited: a drag of 3 stays
        // 3 in the field and reaches the body as 1. Live is enough here, since damping can be set
        // on a kinematic body too.
        rb->setDamping(std::clamp(linear, 0.0f, 1.0f), std::clamp(angular, 0.0f, 1.0f));
    }
}

Vector3 Rigidbody::GetVelocity() const {
    btRigidBody* rb = Simulated(*this, body_);
    return rb ? FromBt(rb->getLinearVelocity()) : Vector3{0, 0, 0};
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    if (btRigidBody* rb = Woken(*this, body_)) {
        rb->setLinearVelocity(ToBt(velocity));
        rb->activate(true);
    }
}

Vector3 Rigidbody::GetAngularVelocity() const {
    btRigidBody* rb = Simulated(*this, body_);
    return rb ? FromBt(rb->getAngularVelocity()) : Vector3{0, 0, 0};
}

void Rigidbody::SetAngularVelocity(const Vector3& radiansPerSecond) {
    if (btRigidBody* rb = Woken(*this, body_)) {
        rb->setAngularVelocity(ToBt(radiansPerSecond));
        rb->activate(true);
    }
}

void Rigidbody::AddForce(const Vector3& force) {
    if (btRigidBody* rb = Woken(*this, body_)) {
        rb->applyCentralForce(ToBt(force));
        rb->activate(true);
    }
}

void Rigidbody::AddImpulse(const Vector3& impulse) {
    if (btRigidBody* rb = Woken(*this, body_)) {
        rb->applyCentralImpulse(ToBt(impulse));
        rb->activate(true);
    }
}

void Rigidbody::AddTorque(const Vector3& torque) {
    if (btRigidBody* rb = Woken(*this, body_)) {
        rb->applyTorque(ToBt(torque));
        rb->activate(true);
    }
}

bool Rigidbody::IsInWorld() const {
    // Testing body_ alone would not do: it can be set while no Bullet body exists, as when the
    // object has no enabled collider.
    return Live(*this, body_) != nullptr;
}

bool Rigidbody::IsSleeping() const {
    if (body_ && body_->settled) {
        return true;
    }
    btRigidBody* rb = Simulated(*this, body_);
    return rb && !rb->isActive();
}

} // namespace engine
