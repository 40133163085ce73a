#pragma once
// A joint from this object's Rigidbody to another body (a ragdoll bone to its parent bone).
// It holds while both bodies are in the world and at least one of them is simulated; it is
// anchored from the poses the two bodies have when it starts holding, so a ragdoll's joints
// fit whatever pose the living unit was in.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {

class Rigidbody;

enum class JointType {
    Ball,      // free rotation about the anchor
    ConeTwist, // swing within a cone around `axis`, twist about it, both limited
};

class Joint : public Component {
    LF_COMPONENT(Joint)
public:
    Ref<Rigidbody> connectedBody;
    JointType type = JointType::ConeTwist;
    Vector3 anchor{0, 0, 0};  // in this object's local space
    Vector3 axis{0, 1, 0};    // twist axis, in this object's local space
    float swingLimit = 45.0f; // degrees, half-angle of the swing cone
    float twistLimit = 30.0f; // degrees each way

    Joint() = default;
    Joint(const Joint& other)
        : Component(other), connectedBody(other.connectedBody), type(other.type), anchor(other.anchor),
          axis(other.axis), swingLimit(other.swingLimit), twistLimit(other.twistLimit) {}

    bool IsHolding() const { return constraint_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void* constraint_ = nullptr; // the live constraint while it holds
    bool registered_ = false;
};

} // namespace engine
