#pragma once
// An agent walking the scene's navigation mesh in a crowd: it plans a path to its destination,
// steers around obstacles and other agents, and moves its object's transform along the ground
// (height snapped to the walkable surface), turning it toward its motion.
//
// The crowd moves on fixed steps of game time in the frame's physics phase, so nothing moves
// while the time scale is 0. A disabled agent (component off, object inactive or destroyed) is
// out of the crowd. Moving the object's transform from outside teleports the agent there.
//
// The public fields are authored settings; changes made at run time apply at the next crowd
// step, and through the setters at once.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class NavMeshWorld;

class NavMeshAgent : public Component {
    LF_COMPONENT(NavMeshAgent)
public:
    float speed = 3.5f;          // units per second
    float acceleration = 8.0f;   // units per second squared
    float angularSpeed = 360.0f; // degrees per second the object turns toward its motion
    float radius = 0.4f;         // for avoidance of other agents
    float height = 2.0f;
    float stoppingDistance = 0.0f; // the agent stops this close to its destination
    int avoidanceQuality = 1;      // 0 (none) .. 3 (best); cost grows with quality
    bool updateRotation = true;

    NavMeshAgent() = default;
    // A copy is not in any crowd and has no destination.
    NavMeshAgent(const NavMeshAgent& other);

    // Plans a path to the nearest walkable point of `destination`. False when no mesh exists
    // yet or the point is far from any walkable ground (the destination is kept and tried
    // again when a mesh is built).
    bool SetDestination(const Vector3& destination);
    Vector3 GetDestination() const { return destination_; }
    bool HasDestination() const { return hasDestination_; }
    // Forgets the destination; the agent slows to a halt.
    void ResetPath();

    // A stopped agent halts where it stands within the current frame and is not pushed by others;
    // clearing the flag walks on toward the destination.
    bool IsStopped() const { return stopped_; }
    void SetStopped(bool stopped);

    // Takes effect at once, current velocity included.
    void SetSpeed(float unitsPerSecond);
    float GetSpeed() const { return speed; }

    Vector3 GetVelocity() const;
    // Along the planned path to the destination; 0 without one.
    float RemainingDistance() const;
    bool IsOnNavMesh() const { return crowdIndex_ >= 0; }
    // Moves the agent (and its object) to the nearest walkable point of `position`.
    bool Warp(const Vector3& position);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMeshWorld;
    static NavMeshWorld* WorldOf(const NavMeshAgent& a);
    int crowdIndex_ = -1;
    bool registered_ = false;
    // The world it is registered in: the soldiers' calls each frame skip the App's service lookup.
    NavMeshWorld* world_ = nullptr;
    bool stopped_ = false;
    bool hasDestination_ = false;
    Vector3 destination_{0, 0, 0};
    Vector3 pinned_{0, 0, 0};        // where a stopped agent stays
    float appliedSpeed_ = -1;        // the speed the crowd was last given
    std::uint64_t writtenStamp_ = 0; // the transform's stamp after the crowd last moved it
    // The way it faces when walking at `facedVelocity_`: between two plans of the crowd the
    // velocity stays the same, and so does the turn it aims for.
    Vector3 facedVelocity_{0, 0, 0};
    Quaternion facing_{1, 0, 0, 0};
};

} // namespace engine
