#pragma once
// Internal to engine/physics: the Bullet mirror of one object's colliders and rigid body.
// Only the physics sources include this (it pulls in Bullet).

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct PhysicsBody {
    GameObject* object = nullptr;
    Rigidbody* rigidbody = nullptr;   // enabled Rigidbody of the object, if any
    std::vector<Collider*> colliders; // enabled colliders, in compound child order
    std::vector<std::unique_ptr<btCollisionShape>> childShapes;
    // The compound of the colliders, or none when one collider sits at the body's origin: Bullet
    // then takes its direct convex paths instead of the much slower compound ones (ragdoll bones).
    std::unique_ptr<btCompoundShape> compound;
    btCollisionShape* shape = nullptr; // the body's shape: the compound, or the one child
    // Where the one child sits in a body without a Rigidbody (the body's pose is the object's
    // times this); identity otherwise. Only fixed bodies take the offset: a simulated body keeps
    // its origin on the object, so its motion and joints stay as authored.
    btTransform offset = btTransform::getIdentity();
    std::weak_ptr<void> objectAlive;   // the object's alive token: a dropped body may outlive it
    bool watched = false;              // counted among the object transform's pose watchers
    std::unique_ptr<btRigidBody> body; // present while the body has a collider, always in a world
    std::uint64_t stamp = 0;           // the object's hierarchy change stamp when last pushed
    Vector3 scale{1, 1, 1};            // lossy scale the shapes were built with
    int layer = 0;
    bool queryOnly = false; // in the query world (seen by queries only), not in the step's
    bool dirty = false;     // colliders or rigid body changed: rebuilt before the next step or query
    // A simulated body that came to rest with Rigidbody::settlesForGood: now a fixed body in the
    // world (mass 0), outside every island, until a push or a rebuild.
    bool settled = false;

    bool IsSimulated() const;
    // Simulated and not settled: what the solver still moves.
    bool Moves() const { return IsSimulated() && !settled; }
    int ShapeCount() const { return compound ? compound->getNumChildShapes() : (shape ? 1 : 0); }
    const btCollisionShape& ShapeAt(int i) const { return compound ? *compound->getChildShape(i) : *shape; }
    btTransform ShapePose(int i) const {
        return compound ? compound->getChildTransform(i) : btTransform::getIdentity();
    }
};

inline btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}

} // namespace engine
