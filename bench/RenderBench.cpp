#include <benchmark/benchmark.h>

#include "engine/core/App.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace {

// Gathering what to draw for a battle's worth of soldiers (body and head each): the CPU side
// of a drawn frame before anything reaches the GPU.
void BM_GatherDrawList(benchmark::State& state) {
    engine::App app;
    auto blue = engine::Material::Create("blue", engine::Color::Blue());
    auto red = engine::Material::Create("red", engine::Color::Red());
    for (int i = 0; i < state.range(0); ++i) {
        engine::GameObject& s = app.CreateGameObject("soldier");
        s.GetTransform().SetPosition({static_cast<float>(i % 40), 0, static_cast<float>(i / 40)});
        s.AddComponent<engine::MeshRenderer>(engine::Meshes::Get("capsule"), i % 2 ? blue : red);
        engine::GameObject& head = app.CreateGameObject("head", &s.GetTransform());
        head.AddComponent<engine::MeshRenderer>(engine::Meshes::Get("sphere"), i % 2 ? blue : red);
    }
    for (auto _ : state) {
        engine::DrawList list = engine::GatherDrawList(app);
        benchmark::DoNotOptimize(list.opaque.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_GatherDrawList)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One step of many live particles (hit sparks and explosions at their busiest).
void BM_ParticleStep(benchmark::State& state) {
    engine::App app;
    auto& ps = app.CreateGameObject("fx").AddComponent<engine::ParticleSystem>();
    ps.maxParticles = static_cast<int>(state.range(0));
    ps.startLifetime = 1e6f;
    ps.gravityModifier = 1;
    ps.Emit(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ps.Simulate(1.0f / 60);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParticleStep)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace
