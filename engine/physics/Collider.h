#pragma once
// Colliders: the shapes physics queries and the simulation see. A collider takes part while it
// is enabled on an active object; a disabled one is out of the world and no query finds it.
// It sits on its GameObject's layer. All colliders of one object form one body: moved with the
// object's transform, or driven by the object's Rigidbody when it has a simulated one.
//
// Sizes are in the object's local space and follow its scale (a sphere and a capsule take the
// largest axis for their radius). Changing a size field of an enabled collider at run time
// takes effect after Refresh().

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class Rigidbody;
struct PhysicsBody;

enum class ColliderShape { Sphere, Capsule, Box };

class Collider : public Component {
public:
    Vector3 center{0, 0, 0}; // the shape's centre in the object's local space

    Collider() = default;
    // A copy is not in any world.
    Collider(const Collider& other) : Component(other), center(other.center) {}

    virtual ColliderShape Shape() const = 0;
    bool IsInWorld() const { return body_ != nullptr; }
    // The Rigidbody that moves this collider, if its object has one.
    Rigidbody* AttachedRigidbody() const;
    // Rebuilds the shape after a size or centre change.
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    PhysicsBody* body_ = nullptr;
};

class SphereCollider : public Collider {
    LF_COMPONENT(SphereCollider)
public:
    float radius = 0.5f;
    ColliderShape Shape() const override { return ColliderShape::Sphere; }
};

// A capsule along one local axis: 0 for x, 1 for y (the default), 2 for z.
class CapsuleCollider : public Collider {
    LF_COMPONENT(CapsuleCollider)
public:
    float radius = 0.5f;
    float height = 2.0f; // end to end, caps included; never less than 2 * radius
    int direction = 1;
    ColliderShape Shape() const override { return ColliderShape::Capsule; }
};

class BoxCollider : public Collider {
    LF_COMPONENT(BoxCollider)
public:
    Vector3 size{1, 1, 1}; // full extents
    ColliderShape Shape() const override { return ColliderShape::Box; }
};

// The battlefield's floor: a large flat box whose top face lies at the object's origin, so a
// ground object placed at y = 0 has its walkable surface at y = 0.
class GroundCollider : public BoxCollider {
    LF_COMPONENT(GroundCollider)
public:
    GroundCollider() {
        size = {400, 1, 400};
        center = {0, -0.5f, 0};
    }
};

} // namespace engine
