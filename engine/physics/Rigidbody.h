#pragma once
// A rigid body on its object's colliders. Kinematic: it follows its object's transform each
// physics step and pushes simulated bodies. Simulated: gravity, forces and contacts move it,
// and it writes its pose back into its object's transform after each step.
//
// The public fields are the authored starting values, read when the body enters the world;
// at run time use the setters, which also update the live body. A Rigidbody whose object has
// no enabled collider is out of the world (it has no shape to simulate).

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

struct PhysicsBody;

class Rigidbody : public Component {
    LF_COMPONENT(Rigidbody)
public:
    float mass = 1.0f;         // kilograms
    float drag = 0.0f;         // linear damping, fraction of velocity lost per second
    float angularDrag = 0.05f; // angular damping, fraction lost per second
    bool useGravity = true;
    bool isKinematic = false;
    // Once it has rested as long as a body rests before it sleeps, it lies where it came to rest
    // for good: a fixed body that what falls on it lands on, but that is never woken, pushed or
    // solved again (the fallen of a battle, whose piles otherwise stay one island that every
    // newcomer wakes). A velocity, force or impulse given through the setters wakes it as a
    // fresh body.
    bool settlesForGood = false;

    Rigidbody() = default;
    // A copy is not in any world.
    Rigidbody(const Rigidbody& other)
        : Component(other), mass(other.mass), drag(other.drag), angularDrag(other.angularDrag),
          useGravity(other.useGravity), isKinematic(other.isKinematic), settlesForGood(other.settlesForGood) {
    }

    bool IsKinematic() const { return isKinematic; }
    // Switching to simulated starts the body at rest from its object's current pose.
    void SetKinematic(bool kinematic);
    void SetMass(float kilograms);
    void SetUseGravity(bool use);
    void SetDrag(float linear, float angular);

    // World-space velocity in units per second; zero while out of the world or kinematic.
    Vector3 GetVelocity() const;
    void SetVelocity(const Vector3& velocity);
    // Radians per second about each world axis.
    Vector3 GetAngularVelocity() const;
    void SetAngularVelocity(const Vector3& radiansPerSecond);
    // A force (newtons) acting over the next physics step; an impulse (newton-seconds) at once.
    void AddForce(const Vector3& force);
    void AddImpulse(const Vector3& impulse);
    void AddTorque(const Vector3& torque);
    bool IsInWorld() const;
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    PhysicsBody* body_ = nullptr;
};

} // namespace engine
