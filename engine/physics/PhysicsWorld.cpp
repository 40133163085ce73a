#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// An object without a Rigidbody counts as fixed. The answer comes from the component and not from
// the Bullet body, so Rebuild can ask before the new Bullet body exists.
bool PhysicsBody::IsSimulated() const {
    return rigidbody && !rigidbody->isKinematic;
}

GameObject* RaycastHit::GetGameObject() const {
    return collider ? &collider->GetGameObject() : nullptr;
}

namespace {

// Relies on Rebuild storing the PhysicsBody as the Bullet object's user pointer.
PhysicsBody* BodyOf(const btCollisionObject* object) {
    return object ? static_cast<PhysicsBody*>(object->getUserPointer()) : nullptr;
}

// What a body's broadphase proxy carries: its layer's bit as the group, and as the mask whether
// the solver moves it. The queries never read the proxies' masks (they filter on the live
// layer), so the pair filter can decide from the proxies alone, which the broadphase's walk has
// at hand, instead of chasing each candidate's body and rigid body through memory.
constexpr int PROXY_MOVES = 1;
constexpr int PROXY_FIXED = 0;

int ProxyMask(const PhysicsBody& body) {
    return body.Moves() ? PROXY_MOVES : PROXY_FIXED;
}

// Pairs are made only where something is simulated and the layer table lets the two layers
// meet: hundreds of moving unit colliders never pair with each other or with the ground.
class PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(const std::uint32_t* matrix) : matrix_(matrix) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        if (((a->m_collisionFilterMask | b->m_collisionFilterMask) & PROXY_MOVES) == 0) {
            return false;
        }
        auto groupA = static_cast<std::uint32_t>(a->m_collisionFilterGroup);
        if (groupA == 0) {
            return false;
        }
        return (matrix_[std::countr_zero(groupA)] & static_cast<std::uint32_t>(b->m_collisionFilterGroup)) !=
               0;
    }

private:
    // Points at the world's own table, so a change there applies to the next pair tested without a
    // new filter.
    const std::uint32_t* matrix_;
};

float MaxAbs(const Vector3& v) {
    return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}

// The shape of one collider at the object's scale, and its offset inside the body.
std::unique_ptr<btCollisionShape> MakeShape(const Collider& c, const Vector3& scale, btTransform& local) {
    local.setIdentity();
    // Bullet bodies here carry no scale, so it goes into the offset and the sizes: a center of (0,
    // 1, 0) at scale 2 sits 2 units up.
    local.setOrigin(ToBt(c.center * scale));
    switch (c.Shape()) {
    case ColliderShape::Sphere: {
        const auto& s = static_cast<const SphereCollider&>(c);
        // A sphere stays round under uneven scale by taking the largest axis: radius 0.5 at scale
        // (1, 2, -3) gives 1.5. The lower bound keeps a zero radius or scale from making an empty
        // shape.
        return std::make_unique<btSphereShape>(std::max(1e-4f, s.radius * MaxAbs(scale)));
    }
    case ColliderShape::Capsule: {
        const auto& s = static_cast<const CapsuleCollider&>(c);
        int dir = std::clamp(s.direction, 0, 2);
        float along = std::abs(scale[dir]);
        // The two axes other than dir, found by wrapping round: dir 1 reads axes 2 and 0.
        float across = std::max(std::abs(scale[(dir + 1) % 3]), std::abs(scale[(dir + 2) % 3]));
        float radius = std::max(1e-4f, s.radius * across);
        // The authored height includes the round caps, while Bullet wants only the straight part:
        // height 2 with radius 0.5 at scale 1 leaves 1. A capsule shorter than its own diameter
        // gets 0 and acts as a sphere.
        float cylinder = std::max(0.0f, s.height * along - 2 * radius);
        if (dir == 0) {
            return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        }
        if (dir == 2) {
            return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        }
        return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
    case ColliderShape::Box: {
        const auto& s = static_cast<const BoxCollider&>(c);
        // Bullet takes half extents. The absolute value undoes mirrored (negative) scales, and the
        // lower bound gives a flat box some thickness.
        Vector3 half = glm::max(glm::abs(s.size * scale) * 0.5f, Vector3(1e-4f));
        auto box = std::make_unique<btBoxShape>(ToBt(half));
        // Bullet keeps the margin inside the box: a margin wider than a thin box would round it off.
        box->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z})));
        return box;
    }
    }
    return nullptr;
}

// Leaves the scale out, since MakeShape has already put it into the shapes.
btTransform PoseOf(const GameObject& object) {
    const Transform& t = object.GetTransform();
    return btTransform(ToBt(t.GetRotation()), ToBt(t.GetPosition()));
}

// Exact test of a query sphere against one collider, in the body's current Bullet pose.
bool SphereTouches(const btCollisionShape& shape, const btTransform& world, const btVector3& c, float r) {
    switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE: {
        // Compares squared distances, which saves a root; spheres that just touch count as a hit.
        float rr = static_cast<const btSphereShape&>(shape).getRadius() + r;
        return (world.getOrigin() - c).length2() <= rr * rr;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& cap = static_cast<const btCapsuleShape&>(shape);
        int up = cap.getUpAxis();
        btVector3 axis = world.getBasis().getColumn(up);
        btVector3 a = world.getOrigin() - axis * cap.getHalfHeight();
        btVector3 ab = axis * (2 * cap.getHalfHeight());
        float len2 = ab.length2();
        // Finds the point of the capsule's core segment nearest to c. Holding t to 0..1 makes a
        // point beyond an end measure to that cap's center, and a segment of no length uses its
        // start.
        float t = len2 > 0 ? std::clamp((c - a).dot(ab) / len2, 0.0f, 1.0f) : 0.0f;
        float rr = cap.getRadius() + r;
        return (a + ab * t - c).length2() <= rr * rr;
    }
    case BOX_SHAPE_PROXYTYPE: {
        const auto& box = static_cast<const btBoxShape&>(shape);
        btVector3 half = box.getHalfExtentsWithMargin();
        btVector3 local = world.invXform(c);
        // In the box's own space the nearest point is c clamped on each axis. If c lies inside the
        // box it is its own nearest point, so the distance is 0 and the test succeeds.
        btVector3 closest(std::clamp(local.x(), -half.x(), half.x()),
                          std::clamp(local.y(), -half.y(), half.y()),
                          std::clamp(local.z(), -half.z(), half.z()));
        return (closest - local).length2() <= r * r;
    }
    default:
        return false;
    }
}

// Child shapes are added in collider order, so a child index is also a collider index. A body with
// one bare shape reports no child (-1) and falls through to its first collider.
Collider* ChildCollider(const PhysicsBody& body, int childIndex) {
    if (childIndex >= 0 && static_cast<size_t>(childIndex) < body.colliders.size()) {
        return body.colliders[static_cast<size_t>(childIndex)];
    }
    return body.colliders.empty() ? nullptr : body.colliders.front();
}

bool LayerWanted(const btCollisionObject* object, LayerMask mask) {
    PhysicsBody* b = BodyOf(object);
    return b && !b->colliders.empty() && Layers::Contains(mask, b->object->GetLayer());
}

// The closest hit of a sweep or a ray, among the objects on the wanted layers; `child` is the
// compound child that was hit.
template <class Closest, class LocalResult>
struct MaskedClosest final : Closest {
    MaskedClosest(const btVector3& from, const btVector3& to, LayerMask m) : Closest(from, to), mask(m) {}
    // Takes the place of Bullet's group and mask test, so broadphase groups play no part in these
    // queries.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return LayerWanted(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask);
    }
    btScalar addSingleResult(LocalResult& r, bool normalInWorldSpace) override {
        // Bullet reports a hit only if it is no farther than the closest so far, so the child
        // stored last belongs to the final hit.
        child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return Closest::addSingleResult(r, normalInWorldSpace);
    }
    LayerMask mask;
    int child = -1;
};
using SweepCallback =
    MaskedClosest<btCollisionWorld::ClosestConvexResultCallback, btCollisionWorld::LocalConvexResult>;
using RayCallback =
    MaskedClosest<btCollisionWorld::ClosestRayResultCallback, btCollisionWorld::LocalRayResult>;

// A cast runs in the step's world and in the query world: `cb` keeps the nearer hit of the two.
template <class Callback>
void KeepNearerHit(Callback& cb, const Callback& other) {
    if (other.hasHit() && (!cb.hasHit() || other.m_closestHitFraction < cb.m_closestHitFraction)) {
        cb = other;
    }
}

} // namespace

struct PhysicsWorld::Impl {
    explicit Impl(const std::uint32_t* matrix)
        : dispatcher(&configuration), world(&dispatcher, &broadphase, &solver, &configuration),
          filter(matrix), queryDispatcher(&configuration), queryBroadphase(&noPairs),
          queryWorld(&queryDispatcher, &queryBroadphase, &configuration) {
        world.getPairCache()->setOverlapFilterCallback(&filter);
        // Bodies that did not move keep their boxes; moved ones are refreshed when pushed.
        world.setForceUpdateAllAabbs(false);
        // The query world never looks for pairs: a moved body only refreshes its box.
        queryBroadphase.m_deferedcollide = true;
    }
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    PairFilter filter;
    // Bodies that nothing simulated can meet (a living soldier's hit capsule, moved by the crowd
    // every step, while the layer table keeps the falling bodies off it) live here instead: the
    // queries see them, the step does not. In a big fight their boxes' updates, each one looking
    // for pairs the filter then refused, were a quarter of the physics step.
    btCollisionDispatcher queryDispatcher;
    btNullPairCache noPairs;
    btDbvtBroadphase queryBroadphase;
    btCollisionWorld queryWorld;
    // The broadphase's candidates of one sphere query, kept so that a bullet's query each frame
    // allocates nothing.
    std::vector<PhysicsBody*> overlapScratch;
    // The pose write-back's buffers, kept from step to step.
    std::vector<std::pair<int, PhysicsBody*>> movingScratch, sortedScratch;
    std::vector<std::pair<int, size_t>> orderScratch;
    // The body of each object, so that a collider or rigid body joining finds it at once (a
    // search through every body was paid at each spawn and each death).
    std::unordered_map<const GameObject*, PhysicsBody*> bodyOf;
};

// Seconds a body must rest (below Bullet's sleep speeds) before it sleeps. Bullet's two seconds
// kept every fallen soldier simulating for most of the five seconds its body lies on the field;
// a body at rest looks the same asleep, and a new contact wakes it.
constexpr btScalar REST_SECONDS_BEFORE_SLEEP = 0.5f;
// Bullet's default is 10. Fewer rounds cost less per step and leave contacts and joints a little
// softer.
constexpr int SOLVER_ITERATIONS = 5;

PhysicsWorld::PhysicsWorld(App& app) : app_(app), clock_(app.GameTime()) {
    // This is a Bullet global, so it applies to every Bullet world in the process.
    gDeactivationTime = REST_SECONDS_BEFORE_SLEEP;
    // Every layer meets every other until IgnoreLayerCollision says otherwise. The filter made on
    // the next line keeps a pointer to this array.
    std::fill(std::begin(collisionMatrix_), std::end(collisionMatrix_), Layers::ALL);
    impl_ = std::make_unique<Impl>(collisionMatrix_);
    impl_->world.setGravity(btVector3(0, -9.81f, 0));
    impl_->world.getSolverInfo().m_numIterations = SOLVER_ITERATIONS;
    // The hook captures this, which is why the destructor removes it before anything else.
    hook_ = app.AddPhaseHook(FramePhase::Physics, [this] { Simulate(); });
}

PhysicsWorld::~PhysicsWorld() {
    app_.RemovePhaseHook(hook_);
    for (Joint* j : joints_) {
        ReleaseConstraint(*j);
        j->registered_ = false;
    }
    for (auto& b : bodies_) {
        for (Collider* c : b->colliders) {
            c->body_ = nullptr;
        }
        if (b->rigidbody) {
            b->rigidbody->body_ = nullptr;
        }
        if (b->body) {
            RemoveFromWorld(*b);
        }
    }
    bodies_.clear();
}

PhysicsWorld& PhysicsWorld::Get(App& app) {
    // The first call for an app creates the world, and with it the phase hook; later calls return
    // the same one.
    if (auto* w = app.GetService<PhysicsWorld>()) {
        return *w;
    }
    return app.EmplaceService<PhysicsWorld>(app);
}

Vector3 PhysicsWorld::GetGravity() const {
    return FromBt(impl_->world.getGravity());
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    impl_->world.setGravity(ToBt(gravity));
    for (auto& b : bodies_) {
        if (b->body && b->Moves() && b->rigidbody->useGravity) {
            b->body->setGravity(ToBt(gravity));
            b->body->activate(true);
        }
    }
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= Layers::COUNT || b < 0 || b >= Layers::COUNT) {
        Log::Warning("IgnoreLayerCollision: layer " + std::to_string(a < 0 || a >= Layers::COUNT ? a : b) +
                     " is outside 0..31");
        return;
    }
    // Both rows change together, which keeps the table symmetric: for layers 0 and 3, bit 3 of row
    // 0 and bit 0 of row 3 change.
    if (ignore) {
        collisionMatrix_[a] &= ~Layers::MaskOf(b);
        collisionMatrix_[b] &= ~Layers::MaskOf(a);
    } else {
        collisionMatrix_[a] |= Layers::MaskOf(b);
        collisionMatrix_[b] |= Layers::MaskOf(a);
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a >= Layers::COUNT || b < 0 || b >= Layers::COUNT) {
        // Layers out of range are reported as not ignored.
        return false;
    }
    return (collisionMatrix_[a] & Layers::MaskOf(b)) == 0;
}

// --- bodies ----------------------------------------------------------------------------------

PhysicsBody& PhysicsWorld::BodyFor(GameObject& object) {
    if (auto it = impl_->bodyOf.find(&object); it != impl_->bodyOf.end()) {
        return *it->second;
    }
    bodies_.push_back(std::make_unique<PhysicsBody>());
    bodies_.back()->object = &object;
    bodies_.back()->objectAlive = object.AliveToken();
    impl_->bodyOf[&object] = bodies_.back().get();
    return *bodies_.back();
}

void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider.body_) {
        return;
    }
    PhysicsBody& body = BodyFor(collider.GetGameObject());
    body.colliders.push_back(&collider);
    collider.body_ = &body;
    // Takes an active Rigidbody along if none is linked yet; a later AddRigidbody for it returns
    // at once because body_ is set.
    if (!body.rigidbody) {
        if (auto* rb = collider.GetGameObject().GetComponent<Rigidbody>(); rb && rb->IsActiveAndEnabled()) {
            body.rigidbody = rb;
            rb->body_ = &body;
        }
    }
    MarkDirty(body);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    PhysicsBody* body = collider.body_;
    if (!body) {
        return;
    }
    // The pointer goes now, since the component may be gone by the time of the rebuild. The old
    // shapes stay until then, but queries flush first, so they do not match the shorter list
    // against them.
    std::erase(body->colliders, &collider);
    collider.body_ = nullptr;
    MarkDirty(*body);
}

void PhysicsWorld::RefreshCollider(Collider& collider) {
    if (collider.body_) {
        MarkDirty(*collider.body_);
    }
}

void PhysicsWorld::AddRigidbody(Rigidbody& rigidbody) {
    if (rigidbody.body_) {
        return;
    }
    PhysicsBody& body = BodyFor(rigidbody.GetGameObject());
    // The refused component's body_ stays null, so removing or rebuilding it later does nothing.
    if (body.rigidbody && body.rigidbody != &rigidbody) {
        Log::Warning("'" + rigidbody.GetGameObject().GetName() +
                     "' has two Rigidbody components; the second is ignored");
        return;
    }
    body.rigidbody = &rigidbody;
    rigidbody.body_ = &body;
    MarkDirty(body);
}

void PhysicsWorld::RemoveRigidbody(Rigidbody& rigidbody) {
    PhysicsBody* body = rigidbody.body_;
    if (!body) {
        return;
    }
    // If colliders remain, the rebuild makes a fixed body of them; with none left, it drops the
    // record altogether.
    body->rigidbody = nullptr;
    rigidbody.body_ = nullptr;
    MarkDirty(*body);
}

void PhysicsWorld::RebuildRigidbody(Rigidbody& rigidbody) {
    if (rigidbody.body_) {
        MarkDirty(*rigidbody.body_);
    }
}

void PhysicsWorld::MarkDirty(PhysicsBody& body) {
    // Outside a flush, dirtyCount_ equals the number of bodies with the flag set. Testing the flag
    // keeps that true and lets several changes share one rebuild.
    if (!body.dirty) {
        body.dirty = true;
        ++dirtyCount_;
    }
}

void PhysicsWorld::Ensure(PhysicsBody& body) {
    // Rebuilds this one body now instead of at the next flush. The flag and count are settled
    // first because Rebuild may erase the record; a caller must not touch a body left with neither
    // colliders nor Rigidbody.
    if (body.dirty) {
        body.dirty = false;
        --dirtyCount_;
        Rebuild(body);
    }
}

void PhysicsWorld::FlushDirty() {
    if (dirtyCount_ == 0) {
        return;
    }
    // Rebuild can erase from bodies_, which would break a loop over it, so the dirty bodies are
    // collected first.
    std::vector<PhysicsBody*> dirty;
    for (auto& b : bodies_) {
        if (b->dirty) {
            b->dirty = false;
            dirty.push_back(b.get());
        }
    }
    dirtyCount_ = 0;
    for (PhysicsBody* b : dirty) {
        Rebuild(*b); // may drop the body: it is touched no further
    }
}

// Every change of colliders or of the rigid body's kind makes a fresh Bullet body: a body that
// switches between kinematic and simulated then never carries stale flags, inertia or sleep
// state, which is where the in-place switch goes wrong.
void PhysicsWorld::Rebuild(PhysicsBody& body) {
    btVector3 keptVelocity(0, 0, 0), keptSpin(0, 0, 0);
    bool wasSimulated = false;
    body.settled = false; // a settled body is fixed in Bullet's eyes: it comes back at rest
    if (body.body) {
        wasSimulated = !body.body->isStaticOrKinematicObject();
        keptVelocity = body.body->getLinearVelocity();
        keptSpin = body.body->getAngularVelocity();
        DropConstraintsOf(body);
        RemoveFromWorld(body);
        body.body.reset();
    }
    body.compound.reset();
    body.shape = nullptr;
    body.childShapes.clear();
    if (body.colliders.empty()) {
        Watch(body, false);
        if (!body.rigidbody) {
            DropBody(body);
            return;
        }
        ReconcileJointsOf(body);
        return;
    }

    GameObject& object = *body.object;
    body.scale = object.GetTransform().GetLossyScale();
    std::vector<btTransform> locals;
    for (Collider* c : body.colliders) {
        locals.emplace_back();
        body.childShapes.push_back(MakeShape(*c, body.scale, locals.back()));
    }
    const btTransform& firstLocal = locals.front();
    bool atOrigin = firstLocal.getOrigin().isZero() && firstLocal.getBasis() == btMatrix3x3::getIdentity();
    body.offset = btTransform::getIdentity();
    if (body.childShapes.size() == 1 && (atOrigin || !body.rigidbody)) {
        body.shape = body.childShapes.front().get();
        body.offset = firstLocal;
    } else {
        body.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(body.colliders.size()));
        for (size_t i = 0; i < body.childShapes.size(); ++i) {
            body.compound->addChildShape(locals[i], body.childShapes[i].get());
        }
        body.shape = body.compound.get();
    }

    bool simulated = body.IsSimulated();
    btScalar mass = simulated ? std::max(1e-3f, body.rigidbody->mass) : 0;
    btVector3 inertia(0, 0, 0);
    if (simulated) {
        body.shape->calculateLocalInertia(mass, inertia);
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, body.shape, inertia);
    info.m_startWorldTransform = PoseOf(object) * body.offset;
    body.body = std::make_unique<btRigidBody>(info);
    btRigidBody& rb = *body.body;
    rb.setUserPointer(&body);
    if (body.rigidbody) {
        rb.setDamping(std::clamp(body.rigidbody->drag, 0.0f, 1.0f),
                      std::clamp(body.rigidbody->angularDrag, 0.0f, 1.0f));
    }
    if (body.rigidbody && body.rigidbody->isKinematic) {
        rb.setCollisionFlags(rb.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        rb.setActivationState(DISABLE_DEACTIVATION);
    }
    if (simulated && !body.rigidbody->useGravity) {
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(btVector3(0, 0, 0));
    }
    body.layer = std::clamp(object.GetLayer(), 0, Layers::COUNT - 1);
    AddToWorld(body);
    if (simulated) {
        rb.forceActivationState(ACTIVE_TAG);
        if (wasSimulated) {
            rb.setLinearVelocity(keptVelocity);
            rb.setAngularVelocity(keptSpin);
        }
    }
    body.stamp = object.GetTransform().HierarchyChangeStamp();
    Watch(body, true);
    ReconcileJointsOf(body);
}

// Bodies in the world watch their object's pose, so that a sync looks at them only after one
// of them (or an ancestor) moved. A body dropped after its object died has nothing to unwatch.
void PhysicsWorld::Watch(PhysicsBody& body, bool watched) {
    // The watcher count changes only when the flag flips, so repeated rebuilds do not add up.
    if (body.watched == watched || (!watched && body.objectAlive.expired())) {
        body.watched = watched;
        return;
    }
    body.watched = watched;
    body.object->GetTransform().AddPoseWatchers(watched ? 1 : -1);
}

void PhysicsWorld::DropBody(PhysicsBody& body) {
    if (auto it = impl_->bodyOf.find(body.object); it != impl_->bodyOf.end() && it->second == &body) {
        impl_->bodyOf.erase(it);
    }
    std::erase_if(bodies_, [&](const std::unique_ptr<PhysicsBody>& b) { return b.get() == &body; });
}

void PhysicsWorld::PushPose(PhysicsBody& body) {
    GameObject& object = *body.object;
    body.stamp = object.GetTransform().HierarchyChangeStamp();
    Vector3 scale = object.GetTransform().GetLossyScale();
    if (glm::any(glm::greaterThan(glm::abs(scale - body.scale), Vector3(1e-5f)))) {
        Rebuild(body); // builds at the new pose too
        return;
    }
    btRigidBody& rb = *body.body;
    btTransform pose = PoseOf(object) * body.offset;
    rb.setWorldTransform(pose);
    if (!rb.isKinematicObject()) {
        // A teleport: a kinematic body instead keeps its previous pose so that the step reads
        // its velocity from the move and pushes what it moves into.
        rb.setInterpolationWorldTransform(pose);
        if (!rb.isStaticObject()) {
            rb.activate(true);
        }
    }
    if (body.queryOnly) {
        RefreshQueryBox(rb);
    } else {
        impl_->world.updateSingleAabb(&rb);
    }
}

// A query-only body's box in the broadphase is its shape's box with room around it, refreshed
// only once the shape leaves it: a walking soldier's capsule moves a few centimetres a step, and
// refreshing the tree each step for each of them was most of what the queries cost. Every query
// tests the shapes exactly after the broadphase, so a larger box finds the same colliders.
void PhysicsWorld::RefreshQueryBox(btRigidBody& rb) {
    constexpr btScalar QUERY_BOX_ROOM = 0.3f;
    btVector3 lo, hi;
    rb.getCollisionShape()->getAabb(rb.getWorldTransform(), lo, hi);
    btBroadphaseProxy* proxy = rb.getBroadphaseHandle();
    const btVector3& boxLo = proxy->m_aabbMin;
    const btVector3& boxHi = proxy->m_aabbMax;
    if (boxLo.x() <= lo.x() && boxLo.y() <= lo.y() && boxLo.z() <= lo.z() && hi.x() <= boxHi.x() &&
        hi.y() <= boxHi.y() && hi.z() <= boxHi.z()) {
        return;
    }
    btVector3 room(QUERY_BOX_ROOM, QUERY_BOX_ROOM, QUERY_BOX_ROOM);
    impl_->queryBroadphase.setAabb(proxy, lo - room, hi + room, &impl_->queryDispatcher);
}

void PhysicsWorld::SyncTransforms() {
    // Goes first: Rebuild takes the current pose and stamp, so the loop below passes over bodies
    // just rebuilt.
    FlushDirty();
    std::uint64_t latest = Transform::LatestWatchedChangeStamp();
    if (latest == syncedStamp_) {
        return; // no body moved: queries between moves of bullets cost nothing here
    }
    // PushPose may rebuild but erases nothing from this list: after the flush, a record with a
    // Bullet body also has colliders, and Rebuild drops only those without.
    for (auto& b : bodies_) {
        if (b->body && b->object->GetTransform().HierarchyChangeStamp() != b->stamp) {
            PushPose(*b);
        }
    }
    syncedStamp_ = latest;
}

// Queries filter on the live layer; the broadphase group only matters for new contact pairs,
// so layer changes are picked up once per step.
void PhysicsWorld::SyncLayers() {
    std::uint32_t movingLayers = 0;
    bool moved = false;
    for (auto& b : bodies_) {
        if (!b->body) {
            continue;
        }
        int layer = std::clamp(b->object->GetLayer(), 0, Layers::COUNT - 1);
        if (layer != b->layer) {
            b->layer = layer;
            b->body->getBroadphaseHandle()->m_collisionFilterGroup = static_cast<int>(Layers::MaskOf(layer));
            moved = moved || !b->rigidbody;
        }
        if (b->Moves()) {
            movingLayers |= Layers::MaskOf(b->layer);
        }
    }
    std::uint32_t meets = 0;
    for (std::uint32_t bits = movingLayers; bits != 0; bits &= bits - 1) {
        meets |= collisionMatrix_[std::countr_zero(bits)];
    }
    if (meets == meetsMoving_ && !moved) {
        return;
    }
    // Something simulated came onto a layer, or left it, or a body changed layers: the bodies
    // that can now meet it (or no longer can) change worlds before the step looks for pairs.
    meetsMoving_ = meets;
    for (auto& b : bodies_) {
        if (b->body && b->queryOnly != QueryOnly(*b)) {
            RemoveFromWorld(*b);
            AddToWorld(*b);
        }
    }
}

bool PhysicsWorld::QueryOnly(const PhysicsBody& body) const {
    // A body with a Rigidbody may carry joints, which the step solves: it stays in the step.
    return !body.rigidbody && (meetsMoving_ & Layers::MaskOf(body.layer)) == 0;
}

void PhysicsWorld::AddToWorld(PhysicsBody& body) {
    btRigidBody& rb = *body.body;
    body.queryOnly = QueryOnly(body);
    auto group = static_cast<int>(Layers::MaskOf(body.layer));
    if (body.queryOnly) {
        impl_->queryWorld.addCollisionObject(&rb, group, PROXY_FIXED);
    } else {
        impl_->world.addRigidBody(&rb, group, ProxyMask(body));
    }
}

void PhysicsWorld::RemoveFromWorld(PhysicsBody& body) {
    if (body.queryOnly) {
        impl_->queryWorld.removeCollisionObject(body.body.get());
    } else {
        impl_->world.removeRigidBody(body.body.get());
    }
    body.queryOnly = false;
}

// --- joints ----------------------------------------------------------------------------------

void PhysicsWorld::AddJoint(Joint& joint) {
    if (!joint.registered_) {
        joint.registered_ = true;
        joints_.push_back(&joint);
    }
    // Holds at once if both bodies are already built. If not, the joint waits in joints_ until the
    // rebuild of either body tries it again.
    ReconcileJoint(joint);
}

void PhysicsWorld::RemoveJoint(Joint& joint) {
    ReleaseConstraint(joint);
    joint.registered_ = false;
    std::erase(joints_, &joint);
}

void PhysicsWorld::ReleaseConstraint(Joint& joint) {
    // The joint owns its constraint. ReconcileJoint stores it as a btTypedConstraint pointer, so
    // the cast back from void* must name that same type.
    if (auto* c = static_cast<btTypedConstraint*>(joint.constraint_)) {
        impl_->world.removeConstraint(c);
        delete c;
        joint.constraint_ = nullptr;
    }
}

void PhysicsWorld::DropConstraintsOf(const PhysicsBody& body) {
    for (Joint* j : joints_) {
        auto* c = static_cast<btTypedConstraint*>(j->constraint_);
        if (c && (&c->getRigidBodyA() == body.body.get() || &c->getRigidBodyB() == body.body.get())) {
            ReleaseConstraint(*j);
        }
    }
}

// Only the joints of a rebuilt body can change: the others' bodies are as they were.
void PhysicsWorld::ReconcileJointsOf(const PhysicsBody& body) {
    // A rigid body belongs to this body exactly when it is the body's own: no other can point to
    // it. In a big fight there are thousands of joints, and this runs for every bone that falls.
    for (Joint* j : joints_) {
        if (&j->GetGameObject() == body.object || j->connectedBody.Targets(body.rigidbody)) {
            ReconcileJoint(*j);
        }
    }
}

void PhysicsWorld::ReconcileJoint(Joint& joint) {
    Joint* j = &joint;
    Rigidbody* own = j->GetComponent<Rigidbody>();
    Rigidbody* other = j->connectedBody.Get();
    PhysicsBody* a = own ? own->body_ : nullptr;
    PhysicsBody* b = other ? other->body_ : nullptr;
    bool want = a && b && a != b && a->body && b->body && (a->Moves() || b->Moves());
    if (!want) {
        ReleaseConstraint(*j);
        return;
    }
    if (j->constraint_) {
        return;
    }
    btRigidBody& ra = *a->body;
    btRigidBody& rbB = *b->body;
    btVector3 pivotA = ToBt(j->anchor * a->scale);
    btTransform worldPivot = ra.getWorldTransform() * btTransform(btQuaternion::getIdentity(), pivotA);
    btTypedConstraint* constraint = nullptr;
    if (j->type == JointType::Ball) {
        btVector3 pivotB = rbB.getWorldTransform().invXform(worldPivot.getOrigin());
        constraint = new btPoint2PointConstraint(ra, rbB, pivotA, pivotB);
    } else {
        // Bullet twists about the frame's x axis: turn x onto the authored axis.
        btVector3 axis = ToBt(Normalized(j->axis));
        if (axis.length2() < 0.5f) {
            axis = btVector3(0, 1, 0);
        }
        btVector3 xAxis(1, 0, 0);
        btQuaternion toAxis = shortestArcQuatNormalize2(xAxis, axis);
        btTransform frameA(toAxis, pivotA);
        btTransform frameB = rbB.getWorldTransform().inverse() * ra.getWorldTransform() * frameA;
        auto* cone = new btConeTwistConstraint(ra, rbB, frameA, frameB);
        float swing = j->swingLimit * Mathf::DEG2RAD;
        cone->setLimit(swing, swing, j->twistLimit * Mathf::DEG2RAD);
        constraint = cone;
    }
    impl_->world.addConstraint(constraint, true);
    j->constraint_ = constraint;
}

// --- stepping --------------------------------------------------------------------------------

void PhysicsWorld::Simulate() {
    // The clock decides how many fixed steps this frame owes, and each one syncs and writes back
    // in full.
    for (int i = clock_.TakeDueSteps(app_.GameTime()); i > 0; --i) {
        RunStep();
    }
}

void PhysicsWorld::StepNow(int steps) {
    // Leaves clock_ alone, so steps run here are not taken off those that Simulate runs later.
    for (int i = 0; i < steps; ++i) {
        RunStep();
    }
}

void PhysicsWorld::RunStep() {
    SyncTransforms();
    SyncLayers();
    impl_->world.stepSimulation(static_cast<btScalar>(App::FIXED_STEP), 0,
                                static_cast<btScalar>(App::FIXED_STEP));
    WriteBackPoses();
    SettleSleepers();
    ++stepCount_;
}

// A pile of fallen bodies is one island: each body that lands on it wakes the whole pile, and
// a big fight's piles kept a third of its physics step busy. A body that has rested as long as
// Bullet waits before sleep settles for good: it leaves the islands as a fixed body where it
// lies, so the next one lands on it all the same.
void PhysicsWorld::SettleSleepers() {
    for (auto& b : bodies_) {
        // Its own rest is enough: a pile as a whole seldom rests long enough to sleep.
        if (b->body && b->Moves() && b->rigidbody->settlesForGood && b->body->wantsSleeping()) {
            Settle(*b);
        }
    }
}

void PhysicsWorld::Settle(PhysicsBody& body) {
    btRigidBody& rb = *body.body;
    RemoveFromWorld(body);
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
    rb.setMassProps(0, btVector3(0, 0, 0));
    rb.setCollisionFlags(rb.getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    rb.updateInertiaTensor();
    // Added back as a fixed body, it sleeps outside every island.
    body.settled = true;
    AddToWorld(body);
    ReconcileJointsOf(body); // a joint between two settled bones holds nothing any more
}

void PhysicsWorld::Wake(PhysicsBody& body) {
    if (body.settled) {
        MarkDirty(body);
        Ensure(body);
    }
}

void PhysicsWorld::WriteBackPoses() {
    // Parents first, so that writing a parent bone does not move an already written child.
    // A kept buffer and a plain sort on (depth, place in the list): the order of a stable sort
    // by depth, without its allocations every step.
    std::vector<std::pair<int, PhysicsBody*>>& moving = impl_->movingScratch;
    moving.clear();
    for (auto& b : bodies_) {
        if (b->body && b->Moves() && b->body->isActive()) {
            int depth = 0;
            for (const Transform* t = b->object->GetTransform().GetParent(); t; t = t->GetParent()) {
                ++depth;
            }
            moving.emplace_back(depth, b.get());
        }
    }
    std::vector<std::pair<int, size_t>>& order = impl_->orderScratch;
    order.clear();
    for (size_t i = 0; i < moving.size(); ++i) {
        order.emplace_back(moving[i].first, i);
    }
    std::sort(order.begin(), order.end());
    std::vector<std::pair<int, PhysicsBody*>>& sorted = impl_->sortedScratch;
    sorted.clear();
    for (const auto& [depth, i] : order) {
        sorted.push_back(moving[i]);
    }
    for (auto& [depth, b] : sorted) {
        const btTransform& pose = b->body->getWorldTransform();
        b->object->GetTransform().SetPositionAndRotation(FromBt(pose.getOrigin()),
                                                         FromBt(pose.getRotation()));
    }
    for (auto& [depth, b] : sorted) {
        b->stamp = b->object->GetTransform().HierarchyChangeStamp();
    }
}

// --- queries ---------------------------------------------------------------------------------

void PhysicsWorld::OverlapSphere(const Vector3& center, float radius, LayerMask mask,
                                 std::vector<Collider*>& out) {
    out.clear();
    SyncTransforms();
    struct Gather final : btBroadphaseAabbCallback {
        explicit Gather(std::vector<PhysicsBody*>& into) : found(into) { found.clear(); }
        std::vector<PhysicsBody*>& found;
        bool process(const btBroadphaseProxy* proxy) override {
            if (PhysicsBody* b = BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject))) {
                found.push_back(b);
            }
            return true;
        }
    } gather(impl_->overlapScratch);
    btVector3 c = ToBt(center);
    btVector3 extent(radius, radius, radius);
    impl_->broadphase.aabbTest(c - extent, c + extent, gather);
    impl_->queryBroadphase.aabbTest(c - extent, c + extent, gather);
    for (PhysicsBody* b : gather.found) {
        if (!Layers::Contains(mask, b->object->GetLayer()) || !b->body) {
            continue;
        }
        const btTransform& pose = b->body->getWorldTransform();
        for (int i = 0; i < b->ShapeCount(); ++i) {
            btTransform world = pose * b->ShapePose(i);
            if (SphereTouches(b->ShapeAt(i), world, c, radius)) {
                out.push_back(b->colliders[static_cast<size_t>(i)]);
            }
        }
    }
    std::sort(out.begin(), out.end(),
              [](const Collider* x, const Collider* y) { return x->GetInstanceID() < y->GetInstanceID(); });
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                              float maxDistance, LayerMask mask, RaycastHit& hit) {
    Vector3 dir = Normalized(direction);
    if (dir == Vectors::Zero || !(maxDistance > 0) || !(radius > 0)) {
        return false;
    }
    SyncTransforms();
    btSphereShape sphere(radius);
    btVector3 from = ToBt(origin);
    btVector3 to = ToBt(origin + dir * maxDistance);
    SweepCallback cb(from, to, mask), queryCb(from, to, mask);
    btTransform start(btQuaternion::getIdentity(), from), end(btQuaternion::getIdentity(), to);
    impl_->world.convexSweepTest(&sphere, start, end, cb);
    impl_->queryWorld.convexSweepTest(&sphere, start, end, queryCb);
    KeepNearerHit(cb, queryCb);
    if (!cb.hasHit()) {
        return false;
    }
    PhysicsBody* body = BodyOf(cb.m_hitCollisionObject);
    hit.collider = body ? ChildCollider(*body, cb.child) : nullptr;
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = Normalized(FromBt(cb.m_hitNormalWorld));
    hit.distance = cb.m_closestHitFraction * maxDistance;
    return hit.collider != nullptr;
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask mask,
                           RaycastHit& hit) {
    Vector3 dir = Normalized(direction);
    if (dir == Vectors::Zero || !(maxDistance > 0)) {
        return false;
    }
    SyncTransforms();
    btVector3 from = ToBt(origin);
    btVector3 to = ToBt(origin + dir * maxDistance);
    RayCallback cb(from, to, mask), queryCb(from, to, mask);
    impl_->world.rayTest(from, to, cb);
    impl_->queryWorld.rayTest(from, to, queryCb);
    KeepNearerHit(cb, queryCb);
    if (!cb.hasHit()) {
        return false;
    }
    PhysicsBody* body = BodyOf(cb.m_collisionObject);
    hit.collider = body ? ChildCollider(*body, cb.child) : nullptr;
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = Normalized(FromBt(cb.m_hitNormalWorld));
    hit.distance = cb.m_closestHitFraction * maxDistance;
    return hit.collider != nullptr;
}

// --- Physics ---------------------------------------------------------------------------------

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, LayerMask mask) {
    std::vector<Collider*> out;
    // Uses the current app's world, which is created here if this is the first physics call.
    PhysicsWorld::Get(App::Get()).OverlapSphere(center, radius, mask, out);
    return out;
}

int Physics::OverlapSphereNonAlloc(const Vector3& center, float radius, std::vector<Collider*>& out,
                                   LayerMask mask) {
    // The list is cleared and filled again, so a caller who keeps it between calls reuses its
    // storage.
    PhysicsWorld::Get(App::Get()).OverlapSphere(center, radius, mask, out);
    return static_cast<int>(out.size());
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                         LayerMask mask, RaycastHit& hit) {
    return PhysicsWorld::Get(App::Get()).SphereCast(origin, radius, direction, maxDistance, mask, hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask mask,
                      RaycastHit& hit) {
    return PhysicsWorld::Get(App::Get()).Raycast(origin, direction, maxDistance, mask, hit);
}

Vector3 Physics::Gravity() {
    // Until someone sets it, this is the constructor's (0, -9.81, 0).
    return PhysicsWorld::Get(App::Get()).GetGravity();
}

void Physics::SyncTransforms() {
    // Steps and queries sync by themselves; this pushes pending moves at a moment the caller
    // chooses.
    PhysicsWorld::Get(App::Get()).SyncTransforms();
}

} // namespace engine
