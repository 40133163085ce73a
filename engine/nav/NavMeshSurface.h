#pragma once
// The walkable ground of a scene and the obstacles carved out of it, from which the scene's
// navigation mesh is built once, when the surface starts (or on BuildNavMesh()).
//
// The walkable area is a rectangle in the surface object's local x/z plane (centred on
// `center`, `size.x` by `size.z`; `size.y` is ignored); the object may be rotated or tilted.
// Every active, enabled NavMeshObstacle of the App at build time is cut out of it, widened by
// the agent radius so that agents keep clear of it. Obstacles are static: moving one later
// does not change the built mesh.

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/nav/NavMeshWorld.h"

namespace engine {

class NavMeshSurface : public Component {
    LF_COMPONENT(NavMeshSurface)
public:
    Vector3 center{0, 0, 0};
    Vector3 size{60, 0, 20};
    float cellSize = 0.25f;   // horizontal voxel size; smaller is finer and slower to build
    float cellHeight = 0.2f;  // vertical voxel size
    float agentRadius = 0.3f; // clearance kept from obstacles and the ground's edges
    float agentHeight = 2.0f; // headroom an agent needs
    float agentMaxClimb = 0.4f;
    bool buildOnStart = true;

    NavMeshSurface() = default;
    NavMeshSurface(const NavMeshSurface& other);

    // Builds (or rebuilds) the mesh and hands it to the App's navigation world. Returns false,
    // with a message naming the surface, when nothing walkable results.
    bool BuildNavMesh(std::string* error = nullptr);
    bool IsBuilt() const { return built_; }
    // What a build now would build from: the rectangle and the obstacles, in world space.
    NavMeshBuildInput BuildInput() const;

    void Start() override;
    void OnDestroy() override;

private:
    bool built_ = false;
};

// A box cut out of the walkable ground at build time, in its object's local space.
class NavMeshObstacle : public Component {
    LF_COMPONENT(NavMeshObstacle)
public:
    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1};
};

} // namespace engine
