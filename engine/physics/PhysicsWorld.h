#pragma once
// The physics world of one App: an engine service, created on first use, that mirrors the
// enabled colliders and rigid bodies into Bullet and steps the simulation in the frame's
// physics phase on game time: fixed steps of App::FIXED_STEP, as many as game time has
// advanced (none while the time scale is 0, two per frame at time scale 2).
//
// Queries see the scene as it is when they run: objects moved since the last sync are pushed
// into the world (their bounding boxes refreshed) before a query looks. Colliders and bodies
// enabled, disabled or switched are rebuilt then too, so the authored fields of a component may
// still be set right after AddComponent.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/FixedStepClock.h"
#include "engine/math/Math.h"
#include "engine/physics/Layers.h"

class btRigidBody;

namespace engine {

class Collider;
class Joint;
class Rigidbody;
struct PhysicsBody;

struct RaycastHit {
    Vector3 point{0, 0, 0};  // where the ray or swept sphere first touches the collider
    Vector3 normal{0, 0, 0}; // the collider's surface normal there
    float distance = 0;      // how far the ray or sphere travelled to touch it
    Collider* collider = nullptr;
    GameObject* GetGameObject() const;
};

class PhysicsWorld final : public Service {
public:
    explicit PhysicsWorld(App& app);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The App's world, created on first use.
    static PhysicsWorld& Get(App& app);
    static PhysicsWorld* Find(const App& app) { return app.GetService<PhysicsWorld>(); }

    Vector3 GetGravity() const;
    void SetGravity(const Vector3& gravity); // default (0, -9.81, 0)
    // Whether simulated bodies on the two layers collide (queries ignore this table).
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    // Runs the fixed steps due by the App's game time. The physics phase hook calls this.
    void Simulate();
    // Runs exactly `steps` fixed steps now (tests and tools).
    void StepNow(int steps = 1);
    std::uint64_t StepCount() const { return stepCount_; }
    // Pushes every object moved since the last sync into the world.
    void SyncTransforms();

    // Every enabled collider on a layer of `mask` that the sphere touches, each once, ordered by
    // instance id (creation order).
    void OverlapSphere(const Vector3& center, float radius, LayerMask mask, std::vector<Collider*>& out);
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                    LayerMask mask, RaycastHit& hit);
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask mask,
                 RaycastHit& hit);

    size_t BodyCount() const { return bodies_.size(); }

    // Internal: called by the components.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void RefreshCollider(Collider& collider);
    void AddRigidbody(Rigidbody& rigidbody);
    void RemoveRigidbody(Rigidbody& rigidbody);
    void RebuildRigidbody(Rigidbody& rigidbody);
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);
    // Brings a changed body up to date now (a Rigidbody about to read or push its live body).
    void Ensure(PhysicsBody& body);
    // A settled body becomes a simulated one again, at rest where it lies.
    void Wake(PhysicsBody& body);

private:
    struct Impl;
    PhysicsBody& BodyFor(GameObject& object);
    void Rebuild(PhysicsBody& body);
    void MarkDirty(PhysicsBody& body);
    void FlushDirty();
    void DropBody(PhysicsBody& body);
    void DropConstraintsOf(const PhysicsBody& body);
    void ReconcileJointsOf(const PhysicsBody& body);
    void ReconcileJoint(Joint& joint);
    void Watch(PhysicsBody& body, bool watched);
    void ReleaseConstraint(Joint& joint);
    void PushPose(PhysicsBody& body);
    void RefreshQueryBox(btRigidBody& rb);
    void SettleSleepers();
    void Settle(PhysicsBody& body);
    void SyncLayers();
    bool QueryOnly(const PhysicsBody& body) const;
    void AddToWorld(PhysicsBody& body);
    void RemoveFromWorld(PhysicsBody& body);
    void WriteBackPoses();
    void RunStep();

    App& app_;
    std::unique_ptr<Impl> impl_;
    std::vector<std::unique_ptr<PhysicsBody>> bodies_;
    std::vector<Joint*> joints_;
    App::HookId hook_ = 0;
    std::uint64_t stepCount_ = 0;
    FixedStepClock clock_; // fixed steps run for game time since the world began
    std::uint64_t syncedStamp_ = 0;
    int dirtyCount_ = 0;
    std::uint32_t collisionMatrix_[Layers::COUNT];
    // The layers that something simulated may meet (from the layer table), as of the last step:
    // a body without a Rigidbody on none of them is kept out of the step.
    std::uint32_t meetsMoving_ = 0;
};

// Queries over the current App's physics world.
class Physics {
public:
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                                LayerMask mask = Layers::ALL);
    // Fills `out` (cleared first) and returns the count, for callers that reuse one buffer.
    static int OverlapSphereNonAlloc(const Vector3& center, float radius, std::vector<Collider*>& out,
                                     LayerMask mask = Layers::ALL);
    // The first collider a sphere of `radius` meets moving from `origin` along `direction` up to
    // `maxDistance`. Colliders the sphere already overlaps at `origin` may not be reported.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                           LayerMask mask, RaycastHit& hit);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask mask,
                        RaycastHit& hit);
    static Vector3 Gravity();
    static void SyncTransforms();
};

} // namespace engine
