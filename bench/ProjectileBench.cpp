#include <benchmark/benchmark.h>

#include "battle/projectiles/RocketProjectile.h"
#include "battle/projectiles/SimpleProjectile.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/random/Random.h"

namespace {

using namespace lanefront;

constexpr int UNIT_LAYER = 8;
constexpr int GROUND_LAYER = 10;

// One frame of N projectiles in flight over a lane of 200 unit capsules and a ground: each
// bullet runs one overlap query, each rocket one overlap query and one sphere cast. The capsules
// carry no hittable object, so nothing is spent and the flight keeps its size.
template <class T>
void BM_ProjectilesInFlight(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::App app;
    engine::RandomGenerator layout(3);
    for (int i = 0; i < 200; ++i) {
        auto& body = app.CreateGameObject("Unit");
        body.SetLayer(UNIT_LAYER);
        body.GetTransform().SetPosition({layout.Range(-25.0f, 25.0f), 0, layout.Range(-6.0f, 6.0f)});
        auto& capsule = body.AddComponent<engine::CapsuleCollider>();
        capsule.radius = 0.4f;
        capsule.height = 1.8f;
        capsule.center = {0, 0.9f, 0};
    }
    auto& ground = app.CreateGameObject("Ground");
    ground.SetLayer(GROUND_LAYER);
    ground.AddComponent<engine::GroundCollider>();
    for (int i = 0; i < count; ++i) {
        auto& go = app.CreateGameObject("Projectile");
        go.GetTransform().SetPosition({layout.Range(-25.0f, 25.0f), 1.2f, layout.Range(-6.0f, 6.0f)});
        T& shot = go.AddComponent<T>();
        shot.projectileSpeed = 0.01f; // barely moving: the flight never leaves the lane
        shot.delayToDestroy = 1e9f;
        shot.maxDistanceToDestroy = 1e9f;
        shot.targetLayer = engine::Layers::MaskOf(UNIT_LAYER);
        shot.projectileDirection = {layout.Range(0.0f, 1.0f) < 0.5f ? 1.0f : -1.0f, 0, 0};
        shot.OwnerPosition = go.GetTransform().GetPosition();
        shot.TargetViewPosition = shot.OwnerPosition + shot.projectileDirection * 100.0f;
        if constexpr (std::is_same_v<T, RocketProjectile>) {
            shot.groundLayer = engine::Layers::MaskOf(GROUND_LAYER);
        }
    }
    app.Step();
    for (auto _ : state) {
        app.Step();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ProjectilesInFlight<SimpleProjectile>)
    ->Arg(50)
    ->Arg(200)
    ->Arg(500)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProjectilesInFlight<RocketProjectile>)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace
