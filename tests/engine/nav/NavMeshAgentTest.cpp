#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <DetourNavMesh.h>

#include "engine/core/App.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuildCache.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavMeshWorld.h"

using namespace engine;

namespace {

// A lane 60 long (x) and 20 wide (z) at y = 0, with a box across the middle of it.
class NavMeshAgentTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& ground = app.CreateGameObject("battlefield");
        ground.AddComponent<NavMeshSurface>();
        // The box is in place before the step that builds the mesh, so the mesh has to leave it
        // out. It covers x from -1.5 to 1.5 and z from -4 to 4; tests that need a straight walk
        // keep to z near 6 or -7.
        GameObject& rock = app.CreateGameObject("rock");
        rock.GetTransform().SetPosition({0, 1, 0});
        rock.AddComponent<NavMeshObstacle>().size = {3, 2, 8};
        app.Step(); // the surface builds as it starts
        ASSERT_TRUE(NavMeshWorld::Get(app).HasMesh());
    }

    NavMeshAgent& Agent(const Vector3& at, float speed = 3.5f) {
        GameObject& o = app.CreateGameObject("unit");
        o.GetTransform().SetPosition(at);
        NavMeshAgent& a = o.AddComponent<NavMeshAgent>();
        a.speed = speed;
        return a;
    }

    static Vector3 Pos(const NavMeshAgent& a) { return a.GetTransform().GetPosition(); }

    // Counts in whole frames of a sixtieth of a second, rounding down: Run(0.5f) makes 30 steps.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            app.Step();
        }
    }

    App app;
};

TEST_F(NavMeshAgentTest, WalksAlongTheLaneAroundAnObstacleToItsDestination) {
    NavMeshAgent& a = Agent({-20, 0, 0});
    ASSERT_TRUE(a.SetDestination({20, 0, 0}));
    app.Step();
    // The straight line is 40 long and one frame at 3.5 per second takes off only about 0.06, so
    // more than 40 left means a detour.
    EXPECT_GT(a.RemainingDistance(), 40.0f) << "the path bends around the rock";
    bool facedForward = false;
    // Twenty seconds is the upper limit; 40 units at 3.5 per second take about 11.4 seconds before
    // the detour is added.
    for (int i = 0; i < 20 * 60 && Distance(Pos(a), {20, 0, 0}) > 0.2f; ++i) {
        app.Step();
        Vector3 p = Pos(a);
        // The bounds are the box's own half sizes, so this tests the agent's centre and not its
        // radius.
        ASSERT_FALSE(std::abs(p.x) < 1.5f && std::abs(p.z) < 4.0f)
            << "walked through the rock at frame " << i;
        ASSERT_EQ(p.y, 0.0f) << "the agent stands on the ground";
        // Facing is judged only before x = -5, ahead of the rock, and it is enough to see it once.
        // A forward x above 0.9 means within about 26 degrees of the lane's direction.
        facedForward = facedForward || (p.x < -5 && a.GetTransform().Forward().x > 0.9f);
    }
    EXPECT_LT(Distance(Pos(a), {20, 0, 0}), 0.2f);
    EXPECT_TRUE(facedForward) << "the agent turns to face where it walks";
    EXPECT_LT(a.RemainingDistance(), 0.2f);
}

// The crowd plans every other step: a stop must hold where the agent is seen whichever step of
// a planned stretch it comes in.
TEST_F(NavMeshAgentTest, StoppedAgentHaltsWithinAFrameAndWalksOnWhenCleared) {
    for (int stepsIntoStretch = 0; stepsIntoStretch < NavMeshWorld::STEPS_PER_CROWD_UPDATE;
         ++stepsIntoStretch) {
        SCOPED_TRACE("stopped " + std::to_string(stepsIntoStretch) + " steps into a stretch");
        const float z = stepsIntoStretch == 0 ? 6.0f : -6.0f;
        NavMeshAgent& a = Agent({-25, 0, z});
        a.SetDestination({25, 0, z});
        Run(2);
        while (NavMeshWorld::Get(app).StepInCrowdStretch() != stepsIntoStretch) {
            app.Step();
        }
        a.SetStopped(true);
        Vector3 held = Pos(a);
        Quaternion facing = a.GetTransform().GetRotation();
        app.Step();
        EXPECT_EQ(Pos(a), held) << "no sliding after the stop";
        Run(1);
        EXPECT_EQ(Pos(a), held) << "no creeping or jitter while stopped";
        EXPECT_EQ(a.GetTransform().GetRotation(), facing);
        EXPECT_EQ(a.GetVelocity(), Vectors::Zero);

        a.SetStopped(false);
        app.Step();
        EXPECT_LT(Distance(Pos(a), held), a.speed / 60) << "it walks on from where it stood, with no jump";
        app.Step();
        EXPECT_GT(Pos(a).x, held.x) << "it walks on at once";
        Run(15);
        EXPECT_LT(Distance(Pos(a), {25, 0, z}), 0.2f);
        a.GetGameObject().SetActive(false);
    }
}

TEST_F(NavMeshAgentTest, AWalkerMovesTheSameShareOfItsWayEveryStep) {
    NavMeshAgent& a = Agent({-25, 0, 7}, 3);
    a.SetDestination({25, 0, 7});
    Run(1);
    for (int i = 0; i < 2 * NavMeshWorld::STEPS_PER_CROWD_UPDATE * 5; ++i) {
        Vector3 before = Pos(a);
        app.Step();
        EXPECT_NEAR(Distance(before, Pos(a)) * 60, 3.0f, 0.05f) << "step " << i;
    }
}

TEST_F(NavMeshAgentTest, NewSpeedTakesEffectAtOnce) {
    NavMeshAgent& a = Agent({-25, 0, 7}, 2);
    a.SetDestination({25, 0, 7});
    Run(2);
    struct Change {
        float speed;
        bool throughField; // authored field edited at run time instead of the setter
    };
    // Covers speeding up, slowing down and a direct field edit. All of it uses under 9 of the 50
    // units, so no measurement is taken near the destination, where arrival could affect the
    // speed.
    for (const Change& c : {Change{5, false}, Change{1, false}, Change{3, true}}) {
        if (c.throughField) {
            a.speed = c.speed;
        } else {
            a.SetSpeed(c.speed);
        }
        Vector3 before = Pos(a);
        // A single step between the change and the measurement leaves no time to ramp up: at speed
        // 5 that frame must cover about 0.083 units.
        app.Step();
        float perSecond = Distance(before, Pos(a)) * 60;
        EXPECT_NEAR(perSecond, c.speed, 0.1f * c.speed) << "speed " << c.speed;
        EXPECT_NEAR(glm::length(a.GetVelocity()), c.speed, 0.1f * c.speed) << "speed " << c.speed;
        Run(0.5f);
    }
}

TEST_F(NavMeshAgentTest, AgentChasingAMovingTargetFollowsItWhenTheDestinationIsSetEveryFrame) {
    NavMeshAgent& chaser = Agent({-25, 0, -7}, 4);
    chaser.stoppingDistance = 1;
    Vector3 target{-15, 0, -7};
    for (int i = 0; i < 12 * 60; ++i) {
        // In 12 seconds the target moves 24 units, to x = 9, while the chaser at twice that speed
        // makes up the initial gap of 10. The sway keeps z between -9 and -5, clear of the rock.
        target.x = std::min(20.0f, target.x + 2.0f / 60); // walks at 2 units per second, then waits
        target.z = -7 + 2 * std::sin(static_cast<float>(i) / 60);
        chaser.SetDestination(target);
        app.Step();
    }
    // The two bounds sit on either side of the stopping distance of 1, so both overrunning the
    // target and lagging behind it fail.
    EXPECT_LT(Distance(Pos(chaser), target), 1.3f) << "caught up and stopped near the target";
    EXPECT_GT(Distance(Pos(chaser), target), 0.5f) << "kept its stopping distance";
}

TEST_F(NavMeshAgentTest, TwoAgentsWalkingTowardEachOtherPassWithoutOverlapping) {
    NavMeshAgent& a = Agent({-15, 0, 6});
    NavMeshAgent& b = Agent({15, 0, 6});
    a.SetDestination({15, 0, 6});
    b.SetDestination({-15, 0, 6});
    float closest = 1e9f;
    for (int i = 0; i < 15 * 60; ++i) {
        app.Step();
        closest = std::min(closest, Distance(Pos(a), Pos(b)));
    }
    // Both walk the same line in opposite directions, so they touch unless one steps aside. Five
    // percent of overlap is tolerated.
    EXPECT_GE(closest, 0.95f * (a.radius + b.radius));
    EXPECT_LT(Distance(Pos(a), {15, 0, 6}), 0.3f);
    EXPECT_LT(Distance(Pos(b), {-15, 0, 6}), 0.3f);
}

TEST_F(NavMeshAgentTest, WalkersGoAroundAStoppedAgentWithoutPushingIt) {
    NavMeshAgent& fighter = Agent({10, 0, 6});
    app.Step();
    fighter.SetStopped(true);
    Vector3 held = Pos(fighter);
    std::vector<NavMeshAgent*> walkers;
    // A column of walkers aimed straight at where the fighter stands, steering only by their
    // paths: without avoidance it is the contacts alone that must leave the fighter in place.
    for (int i = 0; i < 8; ++i) {
        // Spreads the column between z = 5.4 and 6.6, alternating sides: the first three walkers
        // get 5.8, 6.4 and 5.4. They start one unit apart, from x = 4 back to -3.
        float z = 6.0f + (i % 2 ? 0.2f : -0.2f) * static_cast<float>(1 + i % 3);
        NavMeshAgent& w = Agent({4.0f - 1.0f * static_cast<float>(i), 0, z});
        w.avoidanceQuality = 0;
        w.SetDestination({25, 0, z});
        walkers.push_back(&w);
    }
    float closest = 1e9f;
    for (int i = 0; i < 20 * 60; ++i) {
        app.Step();
        for (NavMeshAgent* w : walkers) {
            closest = std::min(closest, Distance(Pos(*w), held));
        }
    }
    EXPECT_EQ(Pos(fighter), held);
    // Twice the fighter's radius stands for both radii, since every agent here keeps the default
    // one; contacts may give way by a fifth.
    EXPECT_GE(closest, 0.8f * 2 * fighter.radius) << "nobody walked through the standing agent";
    for (NavMeshAgent* w : walkers) {
        EXPECT_GT(Pos(*w).x, 23.0f) << "every walker got past";
    }
}

TEST_F(NavMeshAgentTest, DisabledAgentsLeaveTheCrowdAndNothingMovesAtTimeScaleZero) {
    NavMeshWorld& world = NavMeshWorld::Get(app);
    NavMeshAgent& a = Agent({-20, 0, 6});
    NavMeshAgent& b = Agent({-20, 0, -6});
    a.SetDestination({20, 0, 6});
    b.SetDestination({20, 0, -6});
    // No step has run yet: agents must be counted as soon as the component is added. Disabling,
    // enabling and switching the object off or on below must also show in the count at once.
    EXPECT_EQ(world.AgentCount(), 2);

    app.SetTimeScale(0);
    Vector3 start = Pos(a);
    Run(1);
    EXPECT_EQ(Pos(a), start);
    app.SetTimeScale(1);

    a.SetEnabled(false);
    EXPECT_EQ(world.AgentCount(), 1);
    EXPECT_FALSE(a.IsOnNavMesh());
    Run(1);
    EXPECT_EQ(Pos(a), start) << "a disabled agent does not move";
    a.SetEnabled(true);
    Run(1);
    EXPECT_GT(Pos(a).x, start.x + 1) << "re-enabled, it walks on to the destination it kept";

    b.GetGameObject().SetActive(false);
    EXPECT_EQ(world.AgentCount(), 1);
    b.GetGameObject().SetActive(true);
    EXPECT_EQ(world.AgentCount(), 2);
    app.Destroy(&b.GetGameObject());
    // The count is read only after a step, so the test does not demand that the agent leaves
    // within Destroy itself.
    app.Step();
    EXPECT_EQ(world.AgentCount(), 1);
}

TEST(NavMeshSurfaceTest, ABuildThatLeavesNothingWalkableNamesTheSurface) {
    App app;
    GameObject& ground = app.CreateGameObject("tiny ground");
    auto& surface = ground.AddComponent<NavMeshSurface>();
    // Building on start is off and no step runs, so the only build is the explicit call, whose
    // error text can then be examined.
    surface.buildOnStart = false;
    surface.size = {0.4f, 0, 0.4f};
    std::string error;
    EXPECT_FALSE(surface.BuildNavMesh(&error));
    EXPECT_NE(error.find("'tiny ground'"), std::string::npos) << error;
    EXPECT_NE(error.find("nothing is walkable"), std::string::npos) << error;
    EXPECT_FALSE(NavMeshWorld::Get(app).HasMesh());
}

// The lane of NavMeshAgentTest in an App of its own, the rock at `rockX`: its mesh's single tile,
// as the library holds it once loaded.
NavMeshSurface& PlaceLane(App& app, float rockX) {
    NavMeshSurface& surface = app.CreateGameObject("battlefield").AddComponent<NavMeshSurface>();
    GameObject& rock = app.CreateGameObject("rock");
    rock.GetTransform().SetPosition({rockX, 1, 0});
    rock.AddComponent<NavMeshObstacle>().size = {3, 2, 8};
    return surface;
}

std::vector<unsigned char> LoadedTile(const App& app) {
    const NavMeshWorld* world = NavMeshWorld::Find(app);
    const dtNavMesh* mesh = world ? world->DetourMesh() : nullptr;
    const dtMeshTile* tile = mesh ? mesh->getTile(0) : nullptr;
    if (!tile || !tile->data) {
        ADD_FAILURE() << "no mesh built";
        return {};
    }
    return {tile->data, tile->data + tile->dataSize};
}

std::vector<unsigned char> LaneMeshTile(float rockX) {
    App app;
    PlaceLane(app, rockX);
    app.Step();
    return LoadedTile(app);
}

TEST(NavMeshSurfaceTest, ALaterBuildOfTheSameLaneGetsTheSameMeshWithoutPackingItAgain) {
    ForgetBuiltNavMeshes();
    const int before = PackedNavMeshCount();
    std::vector<unsigned char> fresh = LaneMeshTile(0);
    EXPECT_EQ(PackedNavMeshCount(), before + 1);
    std::vector<unsigned char> again = LaneMeshTile(0);
    EXPECT_EQ(PackedNavMeshCount(), before + 1) << "the second App took the kept mesh";
    ASSERT_FALSE(fresh.empty());
    EXPECT_EQ(again, fresh) << "the kept mesh loads as the fresh build did";

    // A rock moved by a hair is another input: it is built, and its mesh differs.
    std::vector<unsigned char> moved = LaneMeshTile(0.5f);
    EXPECT_EQ(PackedNavMeshCount(), before + 2);
    EXPECT_NE(moved, fresh);
    ForgetBuiltNavMeshes();
    EXPECT_EQ(LaneMeshTile(0.5f), moved) << "a fresh build of that input packs the same mesh";
    EXPECT_EQ(PackedNavMeshCount(), before + 3);
}

TEST(NavMeshSurfaceTest, AKeptMeshTheLibraryRefusesIsPackedAgainFromTheInput) {
    ForgetBuiltNavMeshes();
    const std::vector<unsigned char> fresh = LaneMeshTile(0);
    ASSERT_FALSE(fresh.empty());
    App app;
    const std::string key = BuiltNavMeshKey(PlaceLane(app, 0).BuildInput());
    std::vector<unsigned char> packed;
    ASSERT_TRUE(FindBuiltNavMesh(key, packed));
    // A baked file of another version of the library, or another byte order: the header's magic
    // number is not the one this library writes.
    std::vector<unsigned char> refused = packed;
    refused[0] ^= 0xFF;
    KeepBakedNavMesh(key, refused);
    const int before = PackedNavMeshCount();
    app.Step();
    EXPECT_TRUE(NavMeshWorld::Get(app).HasMesh()) << "the surface built its mesh from the input";
    EXPECT_EQ(PackedNavMeshCount(), before + 1);
    EXPECT_EQ(LoadedTile(app), fresh);
    std::vector<unsigned char> keptNow;
    ASSERT_TRUE(FindBuiltNavMesh(key, keptNow));
    EXPECT_EQ(keptNow, packed) << "the refused mesh was replaced by the one packed";
    ForgetBuiltNavMeshes();
}

TEST(NavMeshSurfaceTest, KeyOfABuildInputChangesWithEveryNumberOfIt) {
    NavMeshBuildInput base;
    for (int i = 0; i < 4; ++i) {
        base.groundCorners[i] = {i & 1 ? 30.0f : -30.0f, 0, i & 2 ? 10.0f : -10.0f};
    }
    const std::string key = BuiltNavMeshKey(base);
    auto changed = [&](auto edit) {
        NavMeshBuildInput in = base;
        edit(in);
        return BuiltNavMeshKey(in);
    };
    EXPECT_EQ(changed([](NavMeshBuildInput&) {}), key);
    EXPECT_NE(changed([](NavMeshBuildInput& in) { in.cellSize = 0.3f; }), key);
    EXPECT_NE(changed([](NavMeshBuildInput& in) { in.cellHeight = 0.3f; }), key);
    EXPECT_NE(changed([](NavMeshBuildInput& in) { in.agentRadius = 0.4f; }), key);
    EXPECT_NE(changed([](NavMeshBuildInput& in) { in.agentHeight = 1.5f; }), key);
    EXPECT_NE(changed([](NavMeshBuildInput& in) { in.agentMaxClimb = 0.5f; }), key);
    EXPECT_NE(changed([](NavMeshBuildInput& in) { in.groundCorners[3].z += 0.001f; }), key);
    EXPECT_NE(changed([](NavMeshBuildInput& in) { in.obstacles.emplace_back(); }), key);
    NavMeshBuildInput withBox = base;
    withBox.obstacles.emplace_back();
    NavMeshBuildInput movedBox = withBox;
    movedBox.obstacles[0].corners[7].y = 1;
    EXPECT_NE(BuiltNavMeshKey(movedBox), BuiltNavMeshKey(withBox));
}

} // namespace
