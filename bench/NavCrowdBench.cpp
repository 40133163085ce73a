#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "engine/core/App.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavMeshWorld.h"

namespace {

using namespace engine;

constexpr float LANE_WIDTH = 20;
constexpr float WRAP_MARGIN = 8; // agents this close to the far end start again at the near end

// One crowd step with N agents walking a lane 20 wide with a rock in it, toward +x. The lane is
// a treadmill: an agent near the far end is put back at the start, so the crowd keeps a steady
// density and is always on the move (the put-backs are not timed).
void CrowdStep(benchmark::State& state, float laneLength) {
    const float WRAP_X = laneLength / 2 - WRAP_MARGIN;
    App app;
    GameObject& ground = app.CreateGameObject("battlefield");
    auto& surface = ground.AddComponent<NavMeshSurface>();
    surface.size = {laneLength, 0, LANE_WIDTH};
    GameObject& rock = app.CreateGameObject("rock");
    rock.GetTransform().SetPosition({0, 1, 3});
    rock.AddComponent<NavMeshObstacle>().size = {3, 2, 4};
    app.Step();

    std::mt19937 rng(42);
    std::uniform_real_distribution<float> x(-WRAP_X, WRAP_X), z(-LANE_WIDTH / 2 + 1, LANE_WIDTH / 2 - 1);
    std::vector<NavMeshAgent*> agents;
    auto inRock = [](float px, float pz) { return std::abs(px) < 2.0f && pz > 0.5f && pz < 5.5f; };
    for (int i = 0; i < state.range(0); ++i) {
        GameObject& o = app.CreateGameObject("unit");
        float px = x(rng), pz = z(rng);
        while (inRock(px, pz)) {
            px = x(rng);
            pz = z(rng);
        }
        o.GetTransform().SetPosition({px, 0, pz});
        auto& a = o.AddComponent<NavMeshAgent>();
        a.radius = 0.3f;
        a.speed = 2.5f;
        a.avoidanceQuality = static_cast<int>(state.range(1));
        a.SetDestination({laneLength / 2 - 1, 0, o.GetTransform().GetPosition().z});
        agents.push_back(&a);
    }
    NavMeshWorld& world = NavMeshWorld::Get(app);
    auto wrap = [&] {
        for (NavMeshAgent* a : agents) {
            Vector3 p = a->GetTransform().GetPosition();
            if (p.x > WRAP_X) {
                a->Warp({-WRAP_X, 0, p.z});
                a->SetDestination({laneLength / 2 - 1, 0, p.z});
            }
        }
    };
    world.StepNow(30); // paths planned, crowd under way
    int steps = 0;
    for (auto _ : state) {
        world.StepNow(1);
        if (++steps % 30 == 0) {
            state.PauseTiming();
            wrap();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// A battlefield-sized lane, 100 long: the crowd gets denser as it grows (1000 agents of radius
// 0.3 cover a fifth of the ground), so each agent has more neighbours to avoid.
void BM_CrowdStep(benchmark::State& state) {
    CrowdStep(state, 100);
}
// The lane grows with the crowd (one agent per metre of lane, the density of 100 agents on the
// battlefield): the cost per agent alone.
void BM_CrowdStepSameDensity(benchmark::State& state) {
    CrowdStep(state, static_cast<float>(state.range(0)));
}

// Arguments: agent count, avoidance quality (NavMeshAgent::avoidanceQuality).
BENCHMARK(BM_CrowdStep)
    ->ArgNames({"agents", "quality"})
    ->ArgsProduct({{100, 500, 1000}, {1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK(BM_CrowdStepSameDensity)
    ->ArgNames({"agents", "quality"})
    ->ArgsProduct({{100, 500, 1000}, {1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

} // namespace
