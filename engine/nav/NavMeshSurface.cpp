#include "engine/nav/NavMeshSurface.h"

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshWorld.h"

namespace engine {

NavMeshSurface::NavMeshSurface(const NavMeshSurface& other)
    : Component(other), center(other.center), size(other.size), cellSize(other.cellSize),
      cellHeight(other.cellHeight), agentRadius(other.agentRadius), agentHeight(other.agentHeight),
      agentMaxClimb(other.agentMaxClimb), buildOnStart(other.buildOnStart) {}

NavMeshBuildInput NavMeshSurface::BuildInput() const {
    const App& app = *GetGameObject().GetApp();
    const Transform& t = GetTransform();
    NavMeshBuildInput in;
    const float hx = size.x * 0.5f, hz = size.z * 0.5f;
    const Vector3 local[4] = {center + Vector3{-hx, 0, -hz}, center + Vector3{hx, 0, -hz},
                              center + Vector3{hx, 0, hz}, center + Vector3{-hx, 0, hz}};
    for (int i = 0; i < 4; ++i) {
        in.groundCorners[i] = t.TransformPoint(local[i]);
    }
    for (NavMeshObstacle* o : app.FindObjectsOfType<NavMeshObstacle>()) {
        if (!o->IsEnabled()) {
            continue;
        }
        const Transform& ot = o->GetTransform();
        NavMeshBuildInput::Box box;
        Vector3 h = o->size * 0.5f;
        for (int i = 0; i < 8; ++i) {
            Vector3 corner{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
            box.corners[i] = ot.TransformPoint(o->center + corner);
        }
        in.obstacles.push_back(box);
    }
    in.cellSize = cellSize;
    in.cellHeight = cellHeight;
    in.agentRadius = agentRadius;
    in.agentHeight = agentHeight;
    in.agentMaxClimb = agentMaxClimb;
    return in;
}

bool NavMeshSurface::BuildNavMesh(std::string* error) {
    App& app = *GetGameObject().GetApp();
    const NavMeshBuildInput in = BuildInput();
    std::string why;
    if (!NavMeshWorld::Get(app).Build(in, this, &why)) {
        why = "NavMeshSurface on '" + GetGameObject().GetName() + "': " + why;
        if (error) {
            *error = why;
        }
        Log::Error(why);
        return false;
    }
    built_ = true;
    return true;
}

void NavMeshSurface::Start() {
    if (buildOnStart && !built_) {
        BuildNavMesh();
    }
}

void NavMeshSurface::OnDestroy() {
    if (NavMeshWorld* w = NavMeshWorld::Find(*GetGameObject().GetApp())) {
        w->Clear(this);
    }
}

} // namespace engine
