#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/core/App.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using namespace engine;

// N unit capsules spread over a 60 x 20 lane, half of them on a layer the queries skip, plus the
// ground, and 1000 bullet-sized query points over the same lane.
struct Lane {
    App app;
    std::vector<Transform*> units;
    std::vector<Vector3> points;

    explicit Lane(int unitCount) {
        app.CreateGameObject("ground").AddComponent<GroundCollider>();
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> x(-30, 30), z(-10, 10);
        for (int i = 0; i < unitCount; ++i) {
            GameObject& o = app.CreateGameObject("unit");
            o.SetLayer(1 + i % 2);
            o.GetTransform().SetPosition({x(rng), 0, z(rng)});
            auto& c = o.AddComponent<CapsuleCollider>();
            c.radius = 0.35f;
            c.height = 1.8f;
            c.center = {0, 0.9f, 0};
            units.push_back(&o.GetTransform());
        }
        app.Step();
        for (int i = 0; i < 1000; ++i) {
            points.push_back({x(rng), 1.2f, z(rng)});
        }
    }

    size_t QueryAll(std::vector<Collider*>& found) const {
        size_t hits = 0;
        for (const Vector3& p : points) {
            hits += static_cast<size_t>(Physics::OverlapSphereNonAlloc(p, 0.3f, found, Layers::MaskOf(2)));
        }
        return hits;
    }
};

void BM_OverlapSphere1000(benchmark::State& state) {
    Lane lane(static_cast<int>(state.range(0)));
    std::vector<Collider*> found;
    size_t hits = 0;
    for (auto _ : state) {
        hits += lane.QueryAll(found);
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_OverlapSphere1000)->Arg(200)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same with every unit moved before the queries, as in a frame where the crowd walked:
// the first query pushes the moved poses into the world.
void BM_OverlapSphere1000AfterMoves(benchmark::State& state) {
    Lane lane(static_cast<int>(state.range(0)));
    std::vector<Collider*> found;
    size_t hits = 0;
    float dx = 0.01f;
    for (auto _ : state) {
        for (Transform* t : lane.units) {
            t->Translate({dx, 0, 0});
        }
        dx = -dx;
        hits += lane.QueryAll(found);
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_OverlapSphere1000AfterMoves)->Arg(200)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
