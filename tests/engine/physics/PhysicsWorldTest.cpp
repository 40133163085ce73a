#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "engine/core/App.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

class PhysicsWorldTest : public ::testing::Test {
protected:
    // Reset on both sides, so names set by one test neither reach the next one nor outlive the
    // fixture.
    void SetUp() override { Layers::Reset(); }
    void TearDown() override { Layers::Reset(); }

    GameObject& Ground() {
        GameObject& g = app.CreateGameObject("ground");
        // Objects that are given no layer stay on layer 0, so a mask of layer 0 alone leaves the
        // ground out of a query.
        g.SetLayer(1);
        g.AddComponent<GroundCollider>();
        return g;
    }
    Rigidbody& Ball(const Vector3& at, float radius = 0.5f) {
        GameObject& o = app.CreateGameObject("ball");
        o.GetTransform().SetPosition(at);
        o.AddComponent<SphereCollider>().radius = radius;
        return o.AddComponent<Rigidbody>();
    }

    App app;
};

// Distance from a point to the surface of a collider's shape (negative inside), from the
// object's transform alone: the reference the world's query is checked against.
float DistanceTo(const Collider& c, const Vector3& p) {
    const Transform& t = c.GetTransform();
    Vector3 scale = t.GetLossyScale();
    // Undoes position and rotation but not scale, so lengths stay in world units and the centre
    // offset has to be scaled before it is subtracted.
    Vector3 local = glm::inverse(t.GetRotation()) * (p - t.GetPosition()) - c.center * scale;
    switch (c.Shape()) {
    case ColliderShape::Sphere:
        // Only the sphere's size is scaled, and by x alone. The capsule and box sizes below are
        // taken as authored, which holds because the random scene leaves scales untouched.
        return glm::length(local) - static_cast<const SphereCollider&>(c).radius * scale.x;
    case ColliderShape::Capsule: {
        const auto& cap = static_cast<const CapsuleCollider&>(c);
        // Height includes both round ends, so the inner segment is shorter: height 2 and radius
        // 0.5 give a half length of 0.5. A capsule no taller than its diameter becomes a sphere
        // instead of getting a negative half.
        float half = std::max(0.0f, cap.height * 0.5f - cap.radius);
        Vector3 onAxis{0, std::clamp(local.y, -half, half), 0};
        return glm::length(local - onAxis) - cap.radius;
    }
    case ColliderShape::Box: {
        Vector3 half = static_cast<const BoxCollider&>(c).size * 0.5f;
        // q is how far the point lies beyond the face on each axis. Outside, the first term is the
        // distance to the box; inside, it is zero and the second gives the depth below the nearest
        // face. With half sizes of 1, a point at x = 2 gives 1 and one at x = 0.5 gives -0.5.
        Vector3 q = glm::abs(local) - half;
        return glm::length(glm::max(q, Vector3(0))) + std::min(std::max({q.x, q.y, q.z}), 0.0f);
    }
    }
    return 0;
}

TEST_F(PhysicsWorldTest, OverlapSphereFindsExactlyTheEnabledMaskedCollidersInRangeOnce) {
    // The fixed seed repeats the same scene and queries on each run of a build, so a failing query
    // number can be looked at again. Adding or removing a draw changes everything after it.
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> x(-30, 30), z(-10, 10), y(0, 3), unit(0, 1), angle(0, 360);
    std::vector<Collider*> all;
    std::vector<GameObject*> parents;
    for (int i = 0; i < 400; ++i) {
        // The empty check comes first because the modulo below would divide by zero. Only objects
        // without a parent are put in parents, so the hierarchy is at most two levels deep.
        Transform* parent = (!parents.empty() && unit(rng) < 0.3f)
                                ? &parents[rng() % parents.size()]->GetTransform()
                                : nullptr;
        GameObject& o = app.CreateGameObject("o" + std::to_string(i), parent);
        o.GetTransform().SetPosition({x(rng), y(rng), z(rng)});
        o.GetTransform().SetRotation(Quaternions::Euler(angle(rng), angle(rng), angle(rng)));
        o.SetLayer(static_cast<int>(rng() % 6));
        float kind = unit(rng);
        Collider* c = nullptr;
        if (kind < 0.4f) {
            auto& s = o.AddComponent<SphereCollider>();
            s.radius = 0.2f + unit(rng);
            c = &s;
        } else if (kind < 0.7f) {
            auto& s = o.AddComponent<CapsuleCollider>();
            s.radius = 0.2f + 0.5f * unit(rng);
            // At least twice the radius, so the capsule's height always has room for its two round
            // ends.
            s.height = 2 * s.radius + 2 * unit(rng);
            c = &s;
        } else {
            auto& s = o.AddComponent<BoxCollider>();
            s.size = {0.2f + 2 * unit(rng), 0.2f + 2 * unit(rng), 0.2f + 2 * unit(rng)};
            // The offset centre turns with the object, so a query that ignored rotation when
            // placing the box would disagree with the reference.
            s.center = {unit(rng) - 0.5f, 0, 0};
            c = &s;
        }
        if (unit(rng) < 0.1f) {
            c->SetEnabled(false);
        }
        // Disabling the collider and deactivating its object are separate ways out of the queries;
        // the expected set covers both through IsActiveAndEnabled.
        if (unit(rng) < 0.05f) {
            o.SetActive(false);
        }
        all.push_back(c);
        if (!parent) {
            parents.push_back(&o);
        }
    }
    app.Step();
    // Moved after the last step and before the queries: the queries must see the new places.
    for (GameObject* p : parents) {
        if (unit(rng) < 0.5f) {
            p->GetTransform().Translate({x(rng) * 0.2f, 0, z(rng) * 0.2f});
        }
    }

    int nonEmpty = 0;
    for (int q = 0; q < 200; ++q) {
        Vector3 center{x(rng), y(rng), z(rng)};
        float radius = 0.1f + 4 * unit(rng);
        // Keeps the six bits that match layers 0 to 5. A mask of zero can come up, and then
        // nothing is expected.
        LayerMask mask = static_cast<LayerMask>(rng()) & 0x3Fu;
        std::vector<Collider*> got = Physics::OverlapSphere(center, radius, mask);
        std::set<Collider*> expected, ambiguous;
        for (Collider* c : all) {
            if (!c->IsActiveAndEnabled() || !Layers::Contains(mask, c->GetGameObject().GetLayer())) {
                continue;
            }
            float d = DistanceTo(*c, center) - radius;
            // Within a thousandth of touching, rounding may decide either way, so such colliders
            // are kept out of the expected set and later removed from the result too.
            if (std::abs(d) < 1e-3f) {
                ambiguous.insert(c);
            } else if (d < 0) {
                expected.insert(c);
            }
        }
        std::set<Collider*> gotSet;
        for (Collider* c : got) {
            EXPECT_TRUE(gotSet.insert(c).second) << "a collider is reported twice";
        }
        // Callers get the hits in instance id order, which does not depend on how the world stores
        // its colliders.
        EXPECT_TRUE(std::is_sorted(got.begin(), got.end(), [](Collider* a, Collider* b) {
            return a->GetInstanceID() < b->GetInstanceID();
        }));
        for (Collider* c : ambiguous) {
            gotSet.erase(c);
        }
        EXPECT_EQ(gotSet, expected) << "query " << q;

        nonEmpty += expected.empty() ? 0 : 1;
    }
    EXPECT_GT(nonEmpty, 50) << "the scene should make most queries find something";
}

TEST_F(PhysicsWorldTest, CastsReportTheGroundsHitPointNormalAndDistance) {
    Ground();
    struct Case {
        const char* name;
        bool sphere;
        Vector3 origin, direction;
        LayerMask mask;
        bool hits;
        Vector3 point;
        float distance;
    };
    const float diag = std::sqrt(2.0f);
    // A sphere of radius 0.5 starting at y = 5 touches when its centre has dropped 4.5. On the
    // diagonal it also moves 4.5 along x, from 3 to 7.5, covering about 6.36. That direction has
    // length 1.41, so distances are measured in world units, not in multiples of the vector. From
    // y = 50 the needed 49.5 exceeds the limit of 10.
    const Case cases[] = {
        {"sphere straight down", true, {3, 5, 2}, {0, -1, 0}, Layers::ALL, true, {3, 0, 2}, 4.5f},
        {"sphere at 45 degrees",
         true,
         {3, 5, 2},
         {1, -1, 0},
         Layers::MaskOf(1),
         true,
         {7.5f, 0, 2},
         4.5f * diag},
        {"sphere masked off", true, {3, 5, 2}, {0, -1, 0}, Layers::MaskOf(0), false, {}, 0},
        {"sphere too short", true, {3, 50, 2}, {0, -1, 0}, Layers::ALL, false, {}, 0},
        {"ray straight down", false, {-4, 2, 1}, {0, -1, 0}, Layers::ALL, true, {-4, 0, 1}, 2},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        bool got = c.sphere ? Physics::SphereCast(c.origin, 0.5f, c.direction, 10, c.mask, hit)
                            : Physics::Raycast(c.origin, c.direction, 10, c.mask, hit);
        ASSERT_EQ(got, c.hits) << c.name;
        // On a miss the hit has nothing to compare, so the remaining checks are skipped.
        if (!c.hits) {
            continue;
        }
        EXPECT_NEAR(hit.point.x, c.point.x, 1e-2f) << c.name;
        EXPECT_NEAR(hit.point.y, c.point.y, 1e-2f) << c.name;
        EXPECT_NEAR(hit.point.z, c.point.z, 1e-2f) << c.name;
        EXPECT_NEAR(hit.normal.y, 1, 1e-3f) << c.name;
        EXPECT_NEAR(hit.distance, c.distance, 1e-2f) << c.name;
        ASSERT_NE(hit.collider, nullptr);
        EXPECT_EQ(hit.GetGameObject()->GetName(), "ground") << c.name;
    }
}

TEST_F(PhysicsWorldTest, SphereCastTakesTheNearestColliderAndSkipsDisabledOnes) {
    Ground();
    GameObject& near = app.CreateGameObject("near");
    near.GetTransform().SetPosition({5, 0.5f, 0});
    auto& nearBox = near.AddComponent<BoxCollider>();
    GameObject& far = app.CreateGameObject("far");
    far.GetTransform().SetPosition({9, 0.5f, 0});
    far.AddComponent<BoxCollider>();

    RaycastHit hit;
    // The near box's face is at x = 4.5, so the sphere's centre stops 0.25 short of it, at 4.25.
    // The distance is the centre's travel, while the point lies on the face.
    ASSERT_TRUE(Physics::SphereCast({0, 0.5f, 0}, 0.25f, {1, 0, 0}, 20, Layers::MaskOf(0), hit));
    EXPECT_EQ(hit.GetGameObject(), &near);
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-2f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-3f);
    EXPECT_NEAR(hit.distance, 4.25f, 1e-2f);

    // No step follows this or the deactivation below, so queries must respect both changes at
    // once.
    nearBox.SetEnabled(false);
    ASSERT_TRUE(Physics::SphereCast({0, 0.5f, 0}, 0.25f, {1, 0, 0}, 20, Layers::MaskOf(0), hit));
    EXPECT_EQ(hit.GetGameObject(), &far);
    far.SetActive(false);
    EXPECT_FALSE(Physics::SphereCast({0, 0.5f, 0}, 0.25f, {1, 0, 0}, 20, Layers::MaskOf(0), hit));
    // Along x this sphere reaches from 2 to 8, short of the far box's face at 8.5, so it asks
    // about the disabled near box.
    EXPECT_TRUE(Physics::OverlapSphere({5, 0.5f, 0}, 3, Layers::MaskOf(0)).empty());
}

TEST_F(PhysicsWorldTest, KinematicBodyFollowsItsTransformAndPushesSimulatedOnes) {
    Ground();
    GameObject& pusher = app.CreateGameObject("pusher");
    pusher.GetTransform().SetPosition({0, 0.5f, 0});
    pusher.AddComponent<BoxCollider>();
    Rigidbody& kinematic = pusher.AddComponent<Rigidbody>();
    kinematic.isKinematic = true;
    Rigidbody& ball = Ball({1.6f, 0.5f, 0});
    // Sixty moves of 0.05 bring the box to x = 3. The gap to the ball is 0.6 at first, so contact
    // comes after about 12 frames.
    for (int i = 0; i < 60; ++i) {
        pusher.GetTransform().Translate({0.05f, 0, 0}); // 3 units per second toward the ball
        app.Step();
    }
    EXPECT_NEAR(pusher.GetTransform().GetPosition().x, 3.0f, 1e-4f) << "nothing but its transform moves it";
    // Queries at the new and the old place show that the collider followed the transform and left
    // nothing behind.
    auto found = Physics::OverlapSphere({3, 0.5f, 0}, 0.1f, Layers::MaskOf(0));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(&found[0]->GetGameObject(), &pusher);
    EXPECT_TRUE(Physics::OverlapSphere({0, 0.5f, 0}, 0.1f, Layers::MaskOf(0)).empty());
    // The box's front face ends at x = 3.5, and a ball resting against it would have its centre
    // near 4; the bound leaves slack.
    EXPECT_GT(ball.GetTransform().GetPosition().x, 3.4f) << "the moving kinematic box shoves the ball ahead";
}

TEST_F(PhysicsWorldTest, NothingStepsAtTimeScaleZeroAndFastTimeRunsMoreSteps) {
    Ground();
    Rigidbody& ball = Ball({0, 5, 0});
    PhysicsWorld& world = PhysicsWorld::Get(app);
    app.SetTimeScale(0);
    for (int i = 0; i < 30; ++i) {
        app.Step();
    }
    EXPECT_EQ(world.StepCount(), 0u);
    EXPECT_FLOAT_EQ(ball.GetTransform().GetPosition().y, 5);

    app.SetTimeScale(1);
    for (int i = 0; i < 30; ++i) {
        app.Step();
    }
    EXPECT_EQ(world.StepCount(), 30u);
    // Free fall for 0.5 s, with the step's semi-implicit integration: just over g t^2 / 2.
    EXPECT_NEAR(ball.GetTransform().GetPosition().y, 5 - 0.5f * 9.81f * 0.25f, 0.1f);

    app.SetTimeScale(2);
    app.Step();
    EXPECT_EQ(world.StepCount(), 32u) << "a faster game runs more fixed steps, never a longer one";
}

TEST_F(PhysicsWorldTest, RigidbodySwitchesBetweenKinematicAndSimulatedAtRunTime) {
    Ground();
    Rigidbody& body = Ball({0, 3, 0});
    body.SetKinematic(true);
    struct Phase {
        bool kinematic;
        float minDrop; // how far it must fall in one second
        float maxDrop;
    };
    // The phases run in order on one body, each starting where the last ended. The first fall is
    // 2.5, from y = 3 to rest at 0.5, and takes about 0.7 of its second. In the last phase the
    // ball already lies on the ground, so it may only settle slightly.
    const Phase phases[] = {{true, 0, 0}, {false, 1.5f, 3}, {true, 0, 0}, {false, -0.01f, 0.05f}};
    body.SetKinematic(false);
    body.SetKinematic(true); // back and forth before a step must leave a clean kinematic body
    for (size_t p = 0; p < std::size(phases); ++p) {
        body.SetKinematic(phases[p].kinematic);
        float before = body.GetTransform().GetPosition().y;
        for (int i = 0; i < 60; ++i) {
            app.Step();
        }
        float drop = before - body.GetTransform().GetPosition().y;
        EXPECT_GE(drop, phases[p].minDrop - 1e-4f) << "phase " << p;
        EXPECT_LE(drop, phases[p].maxDrop + 1e-4f) << "phase " << p;
    }
    EXPECT_NEAR(body.GetTransform().GetPosition().y, 0.5f, 0.05f) << "it rests on the ground";
}

// A body that settles for good stays where it came to rest: what falls on it lands on it and
// leaves it where it lies, and only a push through its setters brings it back to life.
TEST_F(PhysicsWorldTest, ASettledBodyCarriesWhatLandsOnItAndOnlyAPushWakesIt) {
    Ground();
    GameObject& slab = app.CreateGameObject("slab");
    slab.GetTransform().SetPosition({0, 0.6f, 0});
    slab.AddComponent<BoxCollider>().size = {2, 1, 2};
    Rigidbody& below = slab.AddComponent<Rigidbody>();
    below.settlesForGood = true;
    for (int i = 0; i < 120 && !below.IsSleeping(); ++i) {
        app.Step();
    }
    ASSERT_TRUE(below.IsSleeping()) << "it came to rest on the ground";
    app.Step();
    const Vector3 rest = below.GetTransform().GetPosition();
    EXPECT_NEAR(rest.y, 0.5f, 0.05f);

    Rigidbody& above = Ball({0.3f, 3, 0});
    for (int i = 0; i < 120; ++i) {
        app.Step();
    }
    EXPECT_NEAR(above.GetTransform().GetPosition().y, 1.5f, 0.05f) << "it lands on the settled body";
    EXPECT_EQ(below.GetTransform().GetPosition(), rest) << "the settled body was neither pushed nor woken";
    EXPECT_TRUE(below.IsSleeping());

    below.AddImpulse({30, 0, 0});
    for (int i = 0; i < 30; ++i) {
        app.Step();
    }
    EXPECT_GT(below.GetTransform().GetPosition().x, rest.x + 0.5f) << "a push wakes it";
}

// A collider that nothing simulated may meet (its layer ignores every moving one) is kept out of
// the step but not out of the queries; once the layers meet again, what falls lands on it.
TEST_F(PhysicsWorldTest, AColliderNothingSimulatedMeetsIsQueriedButFallenThroughUntilTheLayersMeet) {
    Ground();
    GameObject& post = app.CreateGameObject("post");
    post.SetLayer(2);
    post.GetTransform().SetPosition({0, 1, 0});
    auto& capsule = post.AddComponent<CapsuleCollider>();
    capsule.radius = 0.5f;
    capsule.height = 2;
    PhysicsWorld& world = PhysicsWorld::Get(app);
    world.IgnoreLayerCollision(2, 3);
    app.Step();

    post.GetTransform().SetPosition({5, 1, 0}); // moved between steps, as the crowd moves a soldier
    std::vector<Collider*> found;
    world.OverlapSphere({5, 1, 0}, 0.2f, Layers::MaskOf(2), found);
    EXPECT_EQ(found, std::vector<Collider*>{&capsule});
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast({5, 5, 0}, {0, -1, 0}, 10, Layers::ALL, hit));
    EXPECT_EQ(hit.collider, &capsule);
    EXPECT_NEAR(hit.point.y, 2, 1e-3f);
    ASSERT_TRUE(world.SphereCast({5, 5, 0}, 0.25f, {0, -1, 0}, 10, Layers::ALL, hit));
    EXPECT_EQ(hit.collider, &capsule);
    EXPECT_NEAR(hit.distance, 2.75f, 0.05f);

    Rigidbody& through = Ball({5, 4, 0});
    through.GetGameObject().SetLayer(3);
    for (int i = 0; i < 120; ++i) {
        app.Step();
    }
    EXPECT_NEAR(through.GetTransform().GetPosition().y, 0.5f, 0.05f) << "it fell through onto the ground";

    world.IgnoreLayerCollision(2, 3, false);
    post.GetTransform().SetPosition({-5, 1, 0});
    Rigidbody& onTop = Ball({-5, 4, 0});
    onTop.GetGameObject().SetLayer(3);
    for (int i = 0; i < 120; ++i) {
        app.Step();
    }
    EXPECT_NEAR(onTop.GetTransform().GetPosition().y, 2.5f, 0.05f) << "it landed on the post";
}

TEST_F(PhysicsWorldTest, LayerNamesComeFromTheAuthoredList) {
    std::string error;
    ASSERT_TRUE(Layers::SetNames({"Default", "Ground", "", "PlayerUnit", "EnemyUnit"}, &error)) << error;
    EXPECT_EQ(Layers::NameToLayer("EnemyUnit"), 4);
    EXPECT_EQ(Layers::NameToLayer("Missing"), -1);
    EXPECT_EQ(Layers::LayerToName(1), "Ground");
    EXPECT_EQ(Layers::LayerToName(2), "");
    EXPECT_EQ(Layers::LayerToName(40), "");
    // Ground is bit 1 and EnemyUnit bit 4, so the mask is 2 + 16 = 18; the unknown name adds no
    // bit.
    EXPECT_EQ(Layers::GetMask({"Ground", "EnemyUnit", "Missing"}), 0b10010u);

    EXPECT_FALSE(Layers::SetNames({"A", "B", "A"}, &error));
    // The message must quote the repeated name, so whoever edits the list can find it.
    EXPECT_NE(error.find("'A'"), std::string::npos) << error;
    EXPECT_EQ(Layers::NameToLayer("Ground"), 1) << "a refused list keeps the old names";
    EXPECT_FALSE(Layers::SetNames(std::vector<std::string>(33, ""), &error));
}

} // namespace
