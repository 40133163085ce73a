#include "engine/nav/NavMeshAgent.h"

#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshWorld.h"

namespace engine {

NavMeshWorld* NavMeshAgent::WorldOf(const NavMeshAgent& a) {
    if (!a.HasGameObject() || !a.GetGameObject().IsLive()) {
        return nullptr;
    }
    return a.world_ ? a.world_ : NavMeshWorld::Find(*a.GetGameObject().GetApp());
}

// Crowd index, registration, stop flag and destination keep their defaults: a copied index would
// make two agents claim one crowd slot.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : Component(other), speed(other.speed), acceleration(other.acceleration),
      angularSpeed(other.angularSpeed), radius(other.radius), height(other.height),
      stoppingDistance(other.stoppingDistance), avoidanceQuality(other.avoidanceQuality),
      updateRotation(other.updateRotation) {}

void NavMeshAgent::OnEnable() {
    if (GetGameObject().IsLive()) {
        NavMeshWorld::Get(*GetGameObject().GetApp()).AddAgent(*this);
    }
}

void NavMeshAgent::OnDisable() {
    if (NavMeshWorld* w = WorldOf(*this)) {
        w->RemoveAgent(*this);
    }
}

bool NavMeshAgent::SetDestination(const Vector3& destination) {
    bool changed = !hasDestination_ || destination != destination_;
    destination_ = destination;
    hasDestination_ = true;
    NavMeshWorld* w = WorldOf(*this);
    if (!w || crowdIndex_ < 0) {
        return false;
    }
    // Repeating the same destination is cheap, so callers may set it every frame; a stopped agent
    // only stores it, and ApplyStop plans it on release.
    if (stopped_ || !changed) {
        return true; // planned when the agent walks on
    }
    return w->RequestDestination(*this, false);
}

void NavMeshAgent::ResetPath() {
    hasDestination_ = false;
    if (NavMeshWorld* w = WorldOf(*this)) {
        w->ResetTarget(*this);
    }
}

void NavMeshAgent::SetStopped(bool stopped) {
    if (stopped_ == stopped) {
        return;
    }
    stopped_ = stopped;
    if (NavMeshWorld* w = WorldOf(*this)) {
        w->ApplyStop(*this);
    }
}

void NavMeshAgent::SetSpeed(float unitsPerSecond) {
    speed = unitsPerSecond;
    if (NavMeshWorld* w = WorldOf(*this)) {
        w->ApplySpeed(*this);
    }
}

Vector3 NavMeshAgent::GetVelocity() const {
    NavMeshWorld* w = WorldOf(*this);
    return w ? w->AgentVelocity(*this) : Vector3{0, 0, 0};
}

float NavMeshAgent::RemainingDistance() const {
    NavMeshWorld* w = WorldOf(*this);
    return w ? w->AgentRemainingDistance(*this) : 0.0f;
}

bool NavMeshAgent::Warp(const Vector3& position) {
    NavMeshWorld* w = WorldOf(*this);
    return w && w->WarpAgent(*this, position);
}

} // namespace engine
