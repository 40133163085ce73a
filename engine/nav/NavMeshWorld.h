#pragma once
// The navigation world of one App: the scene's navigation mesh (built by a NavMeshSurface) and
// the crowd of agents walking it. An engine service, created on first use.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/FixedStepClock.h"
#include "engine/math/Math.h"

class dtNavMesh;
struct dtCrowdAgent;

namespace engine {

class NavMeshAgent;
class NavMeshSurface;

struct NavMeshBuildInput {
    Vector3 groundCorners[4]; // the walkable rectangle, in order around it, world space
    struct Box {
        Vector3 corners[8]; // world space
    };
    std::vector<Box> obstacles;
    float cellSize = 0.25f, cellHeight = 0.2f;
    float agentRadius = 0.3f, agentHeight = 2.0f, agentMaxClimb = 0.4f;
};

class NavMeshWorld final : public Service {
public:
    static constexpr int INITIAL_CAPACITY = 256; // agents; the crowd grows by doubling
    static constexpr float MAX_AGENT_RADIUS = 0.5f;
    // The crowd steers and moves its agents once every this many fixed steps (half the step
    // rate): planning the way through a packed lane is most of a big fight's cost, and walkers
    // change course no faster than that. Each step in between moves every walker its share of
    // the planned stretch, so the motion is as smooth as before.
    static constexpr int STEPS_PER_CROWD_UPDATE = 2;

    explicit NavMeshWorld(App& app);
    ~NavMeshWorld() override;
    NavMeshWorld(const NavMeshWorld&) = delete;
    NavMeshWorld& operator=(const NavMeshWorld&) = delete;

    static NavMeshWorld& Get(App& app);
    static NavMeshWorld* Find(const App& app) { return app.GetService<NavMeshWorld>(); }

    // Replaces the mesh; every enabled agent joins the new crowd where it stands.
    bool Build(const NavMeshBuildInput& input, const NavMeshSurface* owner, std::string* error);
    void Clear(const NavMeshSurface* owner);
    bool HasMesh() const;
    int PolygonCount() const;
    // The library's mesh, for measuring the library alone beside the game (benchmarks); null
    // without a mesh.
    const dtNavMesh* DetourMesh() const;
    // The nearest walkable point within `maxDistance` (horizontally) of `position`.
    bool SamplePosition(const Vector3& position, float maxDistance, Vector3& out) const;

    // Runs the crowd steps due by game time; the physics phase hook calls this.
    void Simulate();
    // Runs `steps` fixed crowd steps now (tests and benchmarks).
    void StepNow(int steps = 1);
    int AgentCount() const { return static_cast<int>(agents_.size()); }
    // Which step of the crowd's stretch comes next: 0 when the next step plans a new one.
    int StepInCrowdStretch() const { return stepInStretch_; }
    int CrowdCapacity() const { return capacity_; }

    // Internal: called by NavMeshAgent.
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    bool RequestDestination(NavMeshAgent& agent, bool force);
    void ApplyStop(NavMeshAgent& agent);
    void ApplySpeed(NavMeshAgent& agent);
    void ResetTarget(NavMeshAgent& agent);
    bool WarpAgent(NavMeshAgent& agent, const Vector3& position);
    Vector3 AgentVelocity(const NavMeshAgent& agent) const;
    float AgentRemainingDistance(const NavMeshAgent& agent) const;

private:
    struct Impl;
    void RunStep();
    void JoinCrowd(NavMeshAgent& agent);
    void RecreateCrowd(int capacity);
    void ApplyParams(NavMeshAgent& agent);
    static void Stand(dtCrowdAgent& agent);
    Vector2 StretchPoint(int slot, const Vector2& end, float share) const;
    float GroundHeight(float x, float z, float fallback) const;

    App& app_;
    std::unique_ptr<Impl> impl_;
    std::vector<NavMeshAgent*> agents_;
    std::vector<NavMeshAgent*> byIndex_; // crowd slot -> agent
    std::vector<NavMeshAgent*> stepScratch_;
    std::vector<Vector2> stretchStart_; // crowd slot -> where its agent began the stretch (x, z)
    int stepInStretch_ = 0;
    int capacity_ = INITIAL_CAPACITY;
    const NavMeshSurface* owner_ = nullptr;
    Vector3 groundPoint_{0, 0, 0}, groundNormal_{0, 1, 0};
    App::HookId hook_ = 0;
    FixedStepClock clock_;
};

} // namespace engine
