#include "engine/nav/NavMeshWorld.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuildCache.h"

namespace engine {
namespace {

// Build sets this bit on walkable polygons and the query filter accepts polygons that carry it;
// the two must agree or no search finds ground.
constexpr unsigned short WALKABLE_FLAG = 1;
constexpr int MAX_QUERY_NODES = 4096;
// Within this distance a new destination nudges the current path's end instead of planning a
// new path: a unit chasing a walking target sets its destination every frame.
constexpr float NUDGE_DISTANCE = 1.5f;
constexpr float SAME_DESTINATION = 0.01f;

// Detour allocates these objects through its own allocator, so they must go back through the
// matching Detour function, not delete.
struct NavMeshDeleter {
    void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
};
struct QueryDeleter {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};
struct CrowdDeleter {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

// Recast's own objects, freed on every path out of the build.
struct RecastBuild {
    // False switches off Recast's logging and timers; failures are reported through the return
    // values instead.
    rcContext ctx{false};
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* chf = rcAllocCompactHeightfield();
    rcContourSet* cset = rcAllocContourSet();
    rcPolyMesh* pmesh = rcAllocPolyMesh();
    rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
    ~RecastBuild() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(cset);
        rcFreePolyMesh(pmesh);
        rcFreePolyMeshDetail(dmesh);
    }
};

// Convex hull (x/z) of points, counter-clockwise; the footprint of a box in any rotation.
std::vector<Vector2> Hull(std::vector<Vector2> p) {
    // Monotone chain: with the points sorted by x and then z, one pass forward builds the lower
    // side and one pass back builds the upper side.
    std::sort(p.begin(), p.end(),
              [](const Vector2& a, const Vector2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    auto cross = [](const Vector2& o, const Vector2& a, const Vector2& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<Vector2> h(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        // A point that makes no left turn is dropped, and zero counts as none, so repeated and
        // collinear points go as well. An upright box has eight corners but only four distinct x/z
        // points, and ends as four hull points.
        while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0) {
            --k;
        }
        h[k++] = p[i];
    }
    // The walk back starts from the second-last point, and t stops it from popping the finished
    // lower side.
    for (size_t i = p.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && cross(h[k - 2], h[k - 1], p[i]) <= 0) {
            --k;
        }
        h[k++] = p[i];
    }
    // The walk back ends on the starting point, so the last entry repeats the first and is cut
    // off.
    h.resize(k > 0 ? k - 1 : 0);
    return h;
}

void ToFloats(const Vector3& v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

Vector3 FromFloats(const float* f) {
    return {f[0], f[1], f[2]};
}

bool Fail(std::string& why, const std::string& what) {
    why = what;
    return false;
}

// Recast's build of the walkable ground and its obstacles, packed as Detour's mesh data.
bool PackNavMesh(const NavMeshBuildInput& in, const rcConfig& cfg, const float* verts, const int* tris,
                 std::vector<unsigned char>& out, std::string& why) {
    RecastBuild rc;
    if (!rcCreateHeightfield(&rc.ctx, *rc.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        return Fail(why, "out of memory for the heightfield");
    }
    unsigned char areas[2] = {0, 0};
    rcMarkWalkableTriangles(&rc.ctx, cfg.walkableSlopeAngle, verts, 4, tris, 2, areas);
    if (!rcRasterizeTriangles(&rc.ctx, verts, 4, tris, areas, 2, *rc.solid, cfg.walkableClimb)) {
        return Fail(why, "could not rasterize the ground");
    }
    rcFilterLowHangingWalkableObstacles(&rc.ctx, cfg.walkableClimb, *rc.solid);
    rcFilterLedgeSpans(&rc.ctx, cfg.walkableHeight, cfg.walkableClimb, *rc.solid);
    rcFilterWalkableLowHeightSpans(&rc.ctx, cfg.walkableHeight, *rc.solid);
    if (!rcBuildCompactHeightfield(&rc.ctx, cfg.walkableHeight, cfg.walkableClimb, *rc.solid, *rc.chf)) {
        return Fail(why, "could not build the compact heightfield");
    }
    // Obstacles are cut out before the erosion, so the agent radius is kept from them as well
    // as from the ground's edges.
    for (const auto& box : in.obstacles) {
        std::vector<Vector2> footprint;
        float hmin = box.corners[0].y, hmax = box.corners[0].y;
        for (const Vector3& c : box.corners) {
            footprint.emplace_back(c.x, c.z);
            hmin = std::min(hmin, c.y);
            hmax = std::max(hmax, c.y);
        }
        std::vector<Vector2> hull = Hull(footprint);
        if (hull.size() < 3) {
            continue;
        }
        std::vector<float> poly;
        for (const Vector2& p : hull) {
            poly.insert(poly.end(), {p.x, hmin, p.y});
        }
        // Down to the ground below a floating box too: agents cannot walk under it.
        rcMarkConvexPolyArea(&rc.ctx, poly.data(), static_cast<int>(hull.size()), cfg.bmin[1],
                             hmax + in.agentHeight, RC_NULL_AREA, *rc.chf);
    }
    if (!rcErodeWalkableArea(&rc.ctx, cfg.walkableRadius, *rc.chf) ||
        !rcBuildDistanceField(&rc.ctx, *rc.chf) ||
        !rcBuildRegions(&rc.ctx, *rc.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        return Fail(why, "could not build the walkable regions");
    }
    if (!rcBuildContours(&rc.ctx, *rc.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *rc.cset) ||
        !rcBuildPolyMesh(&rc.ctx, *rc.cset, cfg.maxVertsPerPoly, *rc.pmesh) ||
        !rcBuildPolyMeshDetail(&rc.ctx, *rc.pmesh, *rc.chf, cfg.detailSampleDist, cfg.detailSampleMaxError,
                               *rc.dmesh)) {
        return Fail(why, "could not build the polygons");
    }
    if (rc.pmesh->npolys == 0) {
        return Fail(why, "nothing is walkable (the rectangle is smaller than the agent radius, or obstacles "
                         "cover it)");
    }
    for (int i = 0; i < rc.pmesh->npolys; ++i) {
        rc.pmesh->flags[i] = rc.pmesh->areas[i] == RC_WALKABLE_AREA ? WALKABLE_FLAG : 0;
    }

    dtNavMeshCreateParams params{};
    params.verts = rc.pmesh->verts;
    params.vertCount = rc.pmesh->nverts;
    params.polys = rc.pmesh->polys;
    params.polyAreas = rc.pmesh->areas;
    params.polyFlags = rc.pmesh->flags;
    params.polyCount = rc.pmesh->npolys;
    params.nvp = rc.pmesh->nvp;
    params.detailMeshes = rc.dmesh->meshes;
    params.detailVerts = rc.dmesh->verts;
    params.detailVertsCount = rc.dmesh->nverts;
    params.detailTris = rc.dmesh->tris;
    params.detailTriCount = rc.dmesh->ntris;
    params.walkableHeight = in.agentHeight;
    params.walkableRadius = in.agentRadius;
    params.walkableClimb = in.agentMaxClimb;
    rcVcopy(params.bmin, rc.pmesh->bmin);
    rcVcopy(params.bmax, rc.pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* made = nullptr;
    int madeSize = 0;
    if (!dtCreateNavMeshData(&params, &made, &madeSize)) {
        return Fail(why, "could not pack the navigation mesh");
    }
    out.assign(made, made + madeSize);
    dtFree(made);
    return true;
}

// A mesh of its own from packed data: the library writes the polygons' links into what it loads,
// so the kept bytes stay as they were. Null when the library refuses them.
std::unique_ptr<dtNavMesh, NavMeshDeleter> LoadNavMeshCopy(const std::vector<unsigned char>& bytes) {
    std::unique_ptr<dtNavMesh, NavMeshDeleter> loaded;
    auto* data = static_cast<unsigned char*>(dtAlloc(bytes.size(), DT_ALLOC_PERM));
    if (!data) {
        return loaded;
    }
    std::memcpy(data, bytes.data(), bytes.size());
    loaded.reset(dtAllocNavMesh());
    if (!loaded || dtStatusFailed(loaded->init(data, static_cast<int>(bytes.size()), DT_TILE_FREE_DATA))) {
        loaded.reset();
        dtFree(data);
    }
    return loaded;
}

} // namespace

// The query and the crowd hold plain pointers into the mesh. Members are destroyed in reverse
// order, so mesh must stay declared before both.
struct NavMeshWorld::Impl {
    std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
    dtQueryFilter filter;
    float halfExtents[3] = {2, 4, 2};
};

NavMeshWorld::NavMeshWorld(App& app) : app_(app), impl_(std::make_unique<Impl>()), clock_(app.GameTime()) {
    hook_ = app.AddPhaseHook(FramePhase::Physics, [this] { Simulate(); });
    impl_->filter.setIncludeFlags(WALKABLE_FLAG);
}

NavMeshWorld::~NavMeshWorld() {
    app_.RemovePhaseHook(hook_);
    for (NavMeshAgent* a : agents_) {
        a->crowdIndex_ = -1;
        a->registered_ = false;
        a->world_ = nullptr;
    }
}

NavMeshWorld& NavMeshWorld::Get(App& app) {
    if (auto* w = app.GetService<NavMeshWorld>()) {
        return *w;
    }
    return app.EmplaceService<NavMeshWorld>(app);
}

bool NavMeshWorld::HasMesh() const {
    return impl_->mesh != nullptr;
}

const dtNavMesh* NavMeshWorld::DetourMesh() const {
    return impl_->mesh.get();
}

int NavMeshWorld::PolygonCount() const {
    if (!impl_->mesh) {
        return 0;
    }
    const dtNavMesh& m = *impl_->mesh;
    int count = 0;
    for (int i = 0; i < m.getMaxTiles(); ++i) {
        const dtMeshTile* t = m.getTile(i);
        // Detour keeps a fixed table of tile slots, and one without a header holds no polygons.
        if (t && t->header) {
            count += t->header->polyCount;
        }
    }
    return count;
}

// --- building --------------------------------------------------------------------------------

bool NavMeshWorld::Build(const NavMeshBuildInput& in, const NavMeshSurface* owner, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) {
            *error = what;
        }
        return false;
    };
    if (!(in.cellSize > 0) || !(in.cellHeight > 0)) {
        return fail("cell size and cell height must be above 0");
    }
    // The ground quad, wound so that its normal points up (Recast takes such faces as floor).
    float verts[12];
    for (int i = 0; i < 4; ++i) {
        ToFloats(in.groundCorners[i], verts + 3 * i);
    }
    Vector3 e0 = in.groundCorners[1] - in.groundCorners[0], e1 = in.groundCorners[2] - in.groundCorners[0];
    Vector3 normal = glm::cross(e0, e1);
    if (glm::length(normal) < 1e-6f) {
        return fail("the walkable rectangle has no area");
    }
    int tris[6] = {0, 1, 2, 0, 2, 3};
    if (normal.y < 0) {
        tris[1] = 2, tris[2] = 1, tris[4] = 3, tris[5] = 2;
        normal = -normal;
    }
    groundNormal_ = glm::normalize(normal);
    groundPoint_ = in.groundCorners[0];

    float bmin[3], bmax[3];
    ToFloats(in.groundCorners[0], bmin);
    ToFloats(in.groundCorners[0], bmax);
    for (int i = 1; i < 4; ++i) {
        for (int k = 0; k < 3; ++k) {
            bmin[k] = std::min(bmin[k], verts[3 * i + k]);
            bmax[k] = std::max(bmax[k], verts[3 * i + k]);
        }
    }
    bmin[1] -= 1.0f;
    bmax[1] += in.agentHeight + 1.0f;

    rcConfig cfg{};
    cfg.cs = in.cellSize;
    cfg.ch = in.cellHeight;
    cfg.walkableSlopeAngle = 50;
    cfg.walkableHeight = static_cast<int>(std::ceil(in.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(in.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(in.agentRadius / cfg.cs));
    // No limit on edge length: an open lane stays a few large polygons, and path corridors (walked
    // by every agent each step) stay short.
    cfg.maxEdgeLen = 0;
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    if (cfg.width > 4096 || cfg.height > 4096) {
        return fail("the walkable rectangle is too large for its cell size (" + std::to_string(cfg.width) +
                    " x " + std::to_string(cfg.height) + " cells, at most 4096 each way)");
    }

    // The same input always packs the same mesh, so a later battle on the same lane takes the
    // one this process packed before (or the one baked with the assets).
    std::string key = BuiltNavMeshKey(in);
    std::vector<unsigned char> packed;
    auto packAndKeep = [&] {
        std::string why;
        if (!PackNavMesh(in, cfg, verts, tris, packed, why)) {
            return fail(why);
        }
        KeepBuiltNavMesh(key, packed);
        return true;
    };
    const bool kept = FindBuiltNavMesh(key, packed);
    if (!kept && !packAndKeep()) {
        return false;
    }
    std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh = LoadNavMeshCopy(packed);
    if (!mesh && kept) {
        // A kept mesh the library refuses (baked by another version of it, or on a machine of
        // another byte order) is packed again from the input, and replaces it.
        Log::Warning(
            "the kept navigation mesh of this input does not load; it is packed again from the input");
        if (!packAndKeep()) {
            return false;
        }
        mesh = LoadNavMeshCopy(packed);
    }
    if (!mesh) {
        return fail("could not load the navigation mesh");
    }
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query(dtAllocNavMeshQuery());
    if (dtStatusFailed(query->init(mesh.get(), MAX_QUERY_NODES))) {
        return fail("could not start the path search");
    }

    // The old crowd refers to the old mesh: it goes first.
    impl_->crowd.reset();
    for (NavMeshAgent* a : agents_) {
        a->crowdIndex_ = -1;
    }
    impl_->query = std::move(query);
    impl_->mesh = std::move(mesh);
    owner_ = owner;
    stepInStretch_ = 0; // a new crowd plans on its first step, whatever the last one did
    RecreateCrowd(capacity_);
    return true;
}

void NavMeshWorld::Clear(const NavMeshSurface* owner) {
    // A surface can remove only the mesh it built: if another surface has built since, destroying
    // the first leaves the newer mesh alone.
    if (owner != owner_ || !impl_->mesh) {
        return;
    }
    impl_->crowd.reset();
    // Agents stay in agents_, so the next Build takes them up again without a new registration.
    for (NavMeshAgent* a : agents_) {
        a->crowdIndex_ = -1;
    }
    byIndex_.clear();
    impl_->query.reset();
    impl_->mesh.reset();
    owner_ = nullptr;
}

bool NavMeshWorld::SamplePosition(const Vector3& position, float maxDistance, Vector3& out) const {
    if (!impl_->query) {
        return false;
    }
    // The search area is a box, not a sphere: maxDistance reaches out along x and z, and at least
    // 4 units up and down, so a height guess may be rough.
    float p[3], ext[3] = {maxDistance, std::max(maxDistance, 4.0f), maxDistance}, nearest[3];
    ToFloats(position, p);
    dtPolyRef ref = 0;
    // Detour reports success even when no polygon lies in the box, so the reference must be tested
    // as well.
    if (dtStatusFailed(impl_->query->findNearestPoly(p, ext, &impl_->filter, &ref, nearest)) || !ref) {
        return false;
    }
    out = {nearest[0], GroundHeight(nearest[0], nearest[2], nearest[1]), nearest[2]};
    return true;
}

float NavMeshWorld::GroundHeight(float x, float z, float fallback) const {
    // The walkable surface is one plane; the mesh's own heights sit up to a voxel above it.
    if (std::abs(groundNormal_.y) < 1e-4f) {
        return fallback;
    }
    // The plane equation solved for y. With the normal (-0.6, 0.8, 0) through the origin, x = 4
    // gives 2.4 / 0.8 = 3.
    return groundPoint_.y -
           (groundNormal_.x * (x - groundPoint_.x) + groundNormal_.z * (z - groundPoint_.z)) /
               groundNormal_.y;
}

// --- the crowd -------------------------------------------------------------------------------

void NavMeshWorld::RecreateCrowd(int capacity) {
    capacity_ = capacity;
    impl_->crowd.reset();
    byIndex_.assign(static_cast<size_t>(capacity), nullptr);
    stretchStart_.assign(static_cast<size_t>(capacity), Vector2{0, 0});
    for (NavMeshAgent* a : agents_) {
        a->crowdIndex_ = -1;
    }
    if (!impl_->mesh) {
        return;
    }
    impl_->crowd.reset(dtAllocCrowd());
    dtCrowd& crowd = *impl_->crowd;
    crowd.init(capacity, MAX_AGENT_RADIUS, impl_->mesh.get());
    *crowd.getEditableFilter(0) = impl_->filter;
    // Avoidance presets by quality: more sample directions and rings cost more per agent.
    // The default (1) samples one ring: in a lane packed with soldiers a second ring cost a
    // tenth of the crowd step, and the walkers are boxed in by their neighbours either way.
    const unsigned char divs[4] = {5, 5, 7, 7}, rings[4] = {1, 1, 2, 3}, depth[4] = {1, 1, 2, 3};
    for (int q = 0; q < 4; ++q) {
        dtObstacleAvoidanceParams p = *crowd.getObstacleAvoidanceParams(q);
        p.velBias = 0.5f;
        p.adaptiveDivs = divs[q];
        p.adaptiveRings = rings[q];
        p.adaptiveDepth = depth[q];
        crowd.setObstacleAvoidanceParams(q, &p);
    }
    std::vector<NavMeshAgent*> all = agents_;
    for (NavMeshAgent* a : all) {
        JoinCrowd(*a);
    }
}

namespace {

dtCrowdAgentParams DesiredParams(const NavMeshAgent& a, dtCrowdAgentParams p) {
    p.radius = std::clamp(a.radius, 0.05f, NavMeshWorld::MAX_AGENT_RADIUS);
    p.height = std::max(0.1f, a.height);
    p.maxAcceleration = std::max(0.0f, a.acceleration);
    p.maxSpeed = std::max(0.0f, a.speed);
    // Three radii: room for a walker to see the soldier in front and the ones beside it; a wider
    // look only gathers more neighbours to weigh in a packed lane.
    p.collisionQueryRange = p.radius * 3;
    p.pathOptimizationRange = p.radius * 15;
    int quality = std::clamp(a.avoidanceQuality, 0, 3);
    // No shortcut by sight along the path each step (a ray cast per walker per step, a tenth of
    // a big fight's crowd step): the lanes are a few large polygons, so the corridor is straight
    // already, and the topology pass still re-plans each walker's next stretch twice a second.
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
    if (quality > 0) {
        p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    }
    p.obstacleAvoidanceType = static_cast<unsigned char>(quality);
    p.separationWeight = 2.0f;
    // A stopped agent is not stepped at all (see Stand); it keeps these until it walks on.
    if (a.IsStopped()) {
        p.updateFlags = 0;
        p.collisionQueryRange = p.radius;
    }
    return p;
}

// Compares what can differ between agents or change later; the path range follows from the radius
// and the separation weight is constant. A new field in DesiredParams that varies must be added
// here, or its changes will not reach the crowd.
bool SameParams(const dtCrowdAgentParams& x, const dtCrowdAgentParams& y) {
    return x.radius == y.radius && x.height == y.height && x.maxAcceleration == y.maxAcceleration &&
           x.maxSpeed == y.maxSpeed && x.updateFlags == y.updateFlags &&
           x.obstacleAvoidanceType == y.obstacleAvoidanceType &&
           x.collisionQueryRange == y.collisionQueryRange;
}

} // namespace

void NavMeshWorld::ApplyParams(NavMeshAgent& a) {
    if (a.crowdIndex_ < 0) {
        return;
    }
    // This runs for each agent in every step, so the crowd is updated only when something has
    // changed.
    const dtCrowdAgentParams& current = impl_->crowd->getAgent(a.crowdIndex_)->params;
    dtCrowdAgentParams want = DesiredParams(a, current);
    if (!SameParams(current, want)) {
        impl_->crowd->updateAgentParameters(a.crowdIndex_, &want);
    }
}

void NavMeshWorld::JoinCrowd(NavMeshAgent& a) {
    if (!impl_->crowd || a.crowdIndex_ >= 0) {
        return;
    }
    float pos[3], nearest[3];
    Vector3 at = a.GetTransform().GetPosition();
    ToFloats(at, pos);
    dtPolyRef ref = 0;
    impl_->query->findNearestPoly(pos, impl_->crowd->getQueryHalfExtents(), &impl_->filter, &ref, nearest);
    if (!ref) {
        Log::Warning("NavMeshAgent on '" + a.GetGameObject().GetName() +
                     "' stands off the navigation mesh at (" + std::to_string(at.x) + ", " +
                     std::to_string(at.y) + ", " + std::to_string(at.z) + "): it will not move");
        return;
    }
    dtCrowdAgentParams p{};
    p.radius = 0.4f;
    p.height = 2;
    int idx = impl_->crowd->addAgent(nearest, &p);
    if (idx < 0) {
        RecreateCrowd(capacity_ * 2); // re-adds every agent, this one included
        return;
    }
    a.crowdIndex_ = idx;
    byIndex_[static_cast<size_t>(idx)] = &a;
    // Joined in the middle of a stretch, it has none to show: it stands until the next plan.
    stretchStart_[static_cast<size_t>(idx)] = {nearest[0], nearest[2]};
    a.appliedSpeed_ = a.speed;
    ApplyParams(a);
    a.pinned_ = FromFloats(nearest);
    a.writtenStamp_ = a.GetTransform().HierarchyChangeStamp();
    if (a.stopped_) {
        Stand(*impl_->crowd->getEditableAgent(idx));
    } else if (a.hasDestination_) {
        RequestDestination(a, true);
    }
}

void NavMeshWorld::AddAgent(NavMeshAgent& a) {
    if (a.registered_) {
        return;
    }
    a.registered_ = true;
    a.world_ = this;
    agents_.push_back(&a);
    JoinCrowd(a);
}

void NavMeshWorld::RemoveAgent(NavMeshAgent& a) {
    if (!a.registered_) {
        return;
    }
    if (a.crowdIndex_ >= 0 && impl_->crowd) {
        impl_->crowd->removeAgent(a.crowdIndex_);
        byIndex_[static_cast<size_t>(a.crowdIndex_)] = nullptr;
    }
    a.crowdIndex_ = -1;
    a.registered_ = false;
    a.world_ = nullptr;
    std::erase(agents_, &a);
}

bool NavMeshWorld::RequestDestination(NavMeshAgent& a, bool force) {
    if (a.crowdIndex_ < 0) {
        return false;
    }
    dtCrowd& crowd = *impl_->crowd;
    dtCrowdAgent* ag = crowd.getEditableAgent(a.crowdIndex_);
    float target[3], nearest[3];
    ToFloats(a.destination_, target);
    // Compares squared distances on the ground plane: under 2.25 the path's end is moved, and
    // under 0.0001 nothing is done. Only a finished, current path can be nudged; force skips this
    // and plans anew.
    if (!force && ag->targetState == DT_CROWDAGENT_TARGET_VALID && !ag->targetReplan &&
        dtVdist2DSqr(ag->targetPos, target) < NUDGE_DISTANCE * NUDGE_DISTANCE) {
        if (dtVdist2DSqr(ag->targetPos, target) < SAME_DESTINATION * SAME_DESTINATION) {
            return true;
        }
        if (ag->corridor.moveTargetPosition(target, impl_->query.get(), &impl_->filter)) {
            // The corridor may have put the end elsewhere on the mesh than asked, so its own
            // result is copied back. If the move fails, control falls through to a full plan.
            dtVcopy(ag->targetPos, ag->corridor.getTarget());
            ag->targetRef = ag->corridor.getLastPoly();
            return true;
        }
    }
    dtPolyRef ref = 0;
    float ext[3] = {4, 8, 4};
    impl_->query->findNearestPoly(target, ext, &impl_->filter, &ref, nearest);
    // With no ground in reach the crowd is not asked for anything, so the agent keeps the target
    // it had.
    if (!ref) {
        return false;
    }
    return crowd.requestMoveTarget(a.crowdIndex_, ref, nearest);
}

void NavMeshWorld::ApplyStop(NavMeshAgent& a) {
    if (a.crowdIndex_ < 0) {
        return;
    }
    dtCrowdAgent* ag = impl_->crowd->getEditableAgent(a.crowdIndex_);
    if (a.stopped_) {
        // resetMoveTarget alone lets the agent coast to a halt.
        impl_->crowd->resetMoveTarget(a.crowdIndex_);
        Stand(*ag);
        // Where it is seen: in the middle of a stretch the crowd has it a step or so further on.
        Vector3 seen = a.GetTransform().GetPosition();
        a.pinned_ = {seen.x, ag->npos[1], seen.z};
    } else {
        ag->state = DT_CROWDAGENT_STATE_WALKING; // steered again (the crowd plans no move for a stander)
        if (a.hasDestination_) {
            RequestDestination(a, true);
        }
    }
}

// A stopped agent stays in the crowd, in its proximity grid, so that walkers see it among their
// neighbours and go around it; but the crowd steps only walking agents, so it is marked as not
// walking: it gathers no neighbours and no walls, is not pushed and pushes nothing back. In a big
// fight a fifth of the soldiers stand, and each one's lookups cost as much as a walker's.
void NavMeshWorld::Stand(dtCrowdAgent& ag) {
    ag.state = DT_CROWDAGENT_STATE_INVALID;
    ag.nneis = 0;
    ag.ncorners = 0;
    dtVset(ag.vel, 0, 0, 0);
    dtVset(ag.nvel, 0, 0, 0);
    dtVset(ag.dvel, 0, 0, 0);
    dtVset(ag.disp, 0, 0, 0);
}

void NavMeshWorld::ApplySpeed(NavMeshAgent& a) {
    if (a.crowdIndex_ < 0) {
        return;
    }
    dtCrowdAgent* ag = impl_->crowd->getEditableAgent(a.crowdIndex_);
    float old = a.appliedSpeed_;
    a.appliedSpeed_ = a.speed;
    ApplyParams(a);
    // The crowd would reach the new speed only through its acceleration: scale the current
    // motion so that the change shows in this very step.
    if (old > 1e-4f) {
        float k = std::max(0.0f, a.speed) / old;
        dtVscale(ag->vel, ag->vel, k);
        dtVscale(ag->dvel, ag->dvel, k);
        if (stepInStretch_ != 0 && !a.stopped_) {
            // In the middle of a stretch: the rest of it at the new speed, from where it is seen.
            const float done = static_cast<float>(stepInStretch_) / STEPS_PER_CROWD_UPDATE;
            const Vector2 end{ag->npos[0], ag->npos[2]};
            const Vector2 seen = StretchPoint(a.crowdIndex_, end, done);
            const Vector2 newEnd = seen + (end - seen) * k;
            float target[3] = {newEnd.x, ag->npos[1], newEnd.y};
            ag->corridor.movePosition(target, impl_->query.get(), &impl_->filter);
            dtVcopy(ag->npos, ag->corridor.getPos());
            stretchStart_[static_cast<size_t>(a.crowdIndex_)] =
                (seen - Vector2{ag->npos[0], ag->npos[2]} * done) / (1 - done);
        }
    }
}

void NavMeshWorld::ResetTarget(NavMeshAgent& a) {
    if (a.crowdIndex_ >= 0) {
        impl_->crowd->resetMoveTarget(a.crowdIndex_);
    }
}

bool NavMeshWorld::WarpAgent(NavMeshAgent& a, const Vector3& position) {
    if (!a.registered_) {
        return false;
    }
    // Leaving and rejoining gives the agent a fresh corridor at the new place; the old one
    // describes a path from where it stood. JoinCrowd also plans the kept destination again.
    if (a.crowdIndex_ >= 0) {
        impl_->crowd->removeAgent(a.crowdIndex_);
        byIndex_[static_cast<size_t>(a.crowdIndex_)] = nullptr;
        a.crowdIndex_ = -1;
    }
    a.GetTransform().SetPosition(position);
    JoinCrowd(a);
    // Off the mesh, the object stays where it was asked to go, but the agent is no longer in the
    // crowd.
    if (a.crowdIndex_ < 0) {
        return false;
    }
    const float* p = impl_->crowd->getAgent(a.crowdIndex_)->npos;
    a.GetTransform().SetPosition({p[0], GroundHeight(p[0], p[2], p[1]), p[2]});
    // Read after the last SetPosition; an earlier stamp would make the next step warp the agent
    // again.
    a.writtenStamp_ = a.GetTransform().HierarchyChangeStamp();
    return true;
}

Vector3 NavMeshWorld::AgentVelocity(const NavMeshAgent& a) const {
    if (a.crowdIndex_ < 0 || a.stopped_) {
        return {0, 0, 0};
    }
    return FromFloats(impl_->crowd->getAgent(a.crowdIndex_)->vel);
}

float NavMeshWorld::AgentRemainingDistance(const NavMeshAgent& a) const {
    if (a.crowdIndex_ < 0 || !a.hasDestination_) {
        return 0;
    }
    const dtCrowdAgent* ag = impl_->crowd->getAgent(a.crowdIndex_);
    // There is no target once stoppingDistance has ended the walk, although the destination is
    // still remembered.
    if (ag->targetState == DT_CROWDAGENT_TARGET_NONE) {
        return 0;
    }
    float total = 0;
    const float* from = ag->npos;
    // Adds up the legs on the ground plane, leaving height out. From (0, 0) by corners (3, 4) and
    // (3, 10) the legs are 5 and 6, so 11.
    for (int i = 0; i < ag->ncorners; ++i) {
        total += dtVdist2D(from, &ag->cornerVerts[3 * i]);
        from = &ag->cornerVerts[3 * i];
    }
    bool reachesEnd = ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END);
    if (!reachesEnd) {
        total += dtVdist2D(from, ag->targetPos); // beyond the corners known so far: a straight guess
    }
    return total;
}

// Where the agent in crowd slot `slot` stands once `share` of its stretch, ending at `end`, is
// shown; the whole stretch shows the crowd's own position.
Vector2 NavMeshWorld::StretchPoint(int slot, const Vector2& end, float share) const {
    if (share >= 1) {
        return end;
    }
    const Vector2& start = stretchStart_[static_cast<size_t>(slot)];
    return start + (end - start) * share;
}

// --- stepping --------------------------------------------------------------------------------

void NavMeshWorld::Simulate() {
    // A frame may owe several steps or none, so movement depends on game time and not on the frame
    // rate.
    for (int i = clock_.TakeDueSteps(app_.GameTime()); i > 0; --i) {
        RunStep();
    }
}

void NavMeshWorld::StepNow(int steps) {
    for (int i = 0; i < steps; ++i) {
        RunStep();
    }
}

void NavMeshWorld::RunStep() {
    if (!impl_->crowd) {
        return;
    }
    dtCrowd& crowd = *impl_->crowd;
    const float dt = static_cast<float>(App::FIXED_STEP);
    // The crowd plans a stretch of STEPS_PER_CROWD_UPDATE steps at once and each step in it
    // shows its share of the way; a step that starts no stretch only follows the plan.
    const bool plans = stepInStretch_ == 0;
    // A copy, since a warp may rebuild the crowd; kept from step to step so it allocates nothing.
    std::vector<NavMeshAgent*>& all = stepScratch_;
    all.assign(agents_.begin(), agents_.end());
    for (NavMeshAgent* a : all) {
        if (a->crowdIndex_ < 0) {
            continue;
        }
        // Moved from outside since the crowd last placed it: a teleport.
        if (a->GetTransform().HierarchyChangeStamp() != a->writtenStamp_) {
            WarpAgent(*a, a->GetTransform().GetPosition());
            if (a->crowdIndex_ < 0) {
                continue;
            }
        }
        if (a->speed != a->appliedSpeed_) {
            ApplySpeed(*a);
        }
        if (!plans) {
            continue; // the rest waits for the next plan, which is the first to read it
        }
        ApplyParams(*a); // authored fields edited at run time
        if (!a->stopped_ && a->hasDestination_ && a->stoppingDistance > 0) {
            const dtCrowdAgent* ag = crowd.getAgent(a->crowdIndex_);
            if (ag->targetState == DT_CROWDAGENT_TARGET_VALID &&
                AgentRemainingDistance(*a) <= a->stoppingDistance) {
                crowd.resetMoveTarget(a->crowdIndex_);
            }
        }
    }

    if (plans) {
        for (NavMeshAgent* a : agents_) {
            if (a->crowdIndex_ >= 0) {
                const float* p = crowd.getAgent(a->crowdIndex_)->npos;
                stretchStart_[static_cast<size_t>(a->crowdIndex_)] = {p[0], p[2]};
            }
        }
        crowd.update(dt * STEPS_PER_CROWD_UPDATE, nullptr);
    }
    // The share of the stretch shown once this step is over; the last step of a stretch stands
    // where the crowd put the agent.
    stepInStretch_ = (stepInStretch_ + 1) % STEPS_PER_CROWD_UPDATE;
    const float shown =
        stepInStretch_ == 0 ? 1.0f : static_cast<float>(stepInStretch_) / STEPS_PER_CROWD_UPDATE;

    for (NavMeshAgent* a : agents_) {
        if (a->crowdIndex_ < 0) {
            continue;
        }
        dtCrowdAgent* ag = crowd.getEditableAgent(a->crowdIndex_);
        if (a->stopped_) {
            // Others' collision pushes moved it: put it back, so walkers go around it.
            if (dtVdist2DSqr(ag->npos, &a->pinned_.x) > 0) {
                float pinned[3];
                ToFloats(a->pinned_, pinned);
                ag->corridor.movePosition(pinned, impl_->query.get(), &impl_->filter);
                dtVcopy(ag->npos, ag->corridor.getPos());
            }
            dtVset(ag->vel, 0, 0, 0);
            continue;
        }
        Transform& t = a->GetTransform();
        const Vector2 at = StretchPoint(a->crowdIndex_, {ag->npos[0], ag->npos[2]}, shown);
        Vector3 pos{at.x, GroundHeight(at.x, at.y, ag->npos[1]), at.y};
        Vector3 vel{ag->vel[0], 0, ag->vel[2]};
        float moveSpeed = glm::length(vel);
        bool turn = a->updateRotation && moveSpeed > 0.05f;
        if (pos == t.GetPosition() && !turn) {
            continue;
        }
        t.SetPosition(pos);
        if (turn) {
            if (vel != a->facedVelocity_) {
                a->facedVelocity_ = vel;
                a->facing_ = Quaternions::LookRotation(vel / moveSpeed, Vectors::Up);
            }
            const Quaternion& want = a->facing_;
            Quaternion have = t.GetRotation();
            float angle = Quaternions::Angle(have, want);
            float maxTurn = a->angularSpeed * dt;
            t.SetRotation(
                angle <= maxTurn || angle < 1e-3f ? want : Quaternions::Slerp(have, want, maxTurn / angle));
        }
        a->writtenStamp_ = t.HierarchyChangeStamp();
    }
}

} // namespace engine
