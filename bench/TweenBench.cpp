#include <benchmark/benchmark.h>

#include "engine/core/App.h"
#include "engine/tween/Tween.h"

namespace {

// One frame of tweening with many running tweens: every soldier's bar punching and every coin
// bouncing at once is a few hundred.
void BM_TweenFrame(benchmark::State& state) {
    engine::App app;
    for (int i = 0; i < state.range(0); ++i) {
        engine::Transform& t = app.CreateGameObject("object").GetTransform();
        engine::Tween::Move(t, {1, 2, 3}, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    app.Step();
    for (auto _ : state) {
        app.Step();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A coin's drop: two axis tweens and a six-step vertical sequence, run to the end.
void BM_CoinDropSequence(benchmark::State& state) {
    engine::App app;
    engine::Transform& t = app.CreateGameObject("coin").GetTransform();
    for (auto _ : state) {
        engine::Tween::MoveX(t, 1, 1.5f).SetEase(engine::Ease::Linear);
        engine::Tween::MoveZ(t, 1, 1.5f).SetEase(engine::Ease::Linear);
        engine::Sequence s = engine::Tween::NewSequence();
        for (int k = 0; k < 6; ++k) {
            s.Append(engine::Tween::MoveY(t, k % 2 ? 0.0f : 1.0f, 0.25f));
        }
        while (s.IsActive()) {
            app.Step();
        }
    }
}
BENCHMARK(BM_CoinDropSequence)->Unit(benchmark::kMicrosecond);

} // namespace
