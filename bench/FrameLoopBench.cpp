#include <benchmark/benchmark.h>

#include "engine/core/App.h"

namespace {

class EmptyUpdate : public engine::Component {
    LF_COMPONENT(EmptyUpdate)
public:
    void Update() override { benchmark::ClobberMemory(); }
};

// One frame of the loop with many live objects whose Update does nothing: the engine's own
// per-frame overhead.
void BM_FrameLoop(benchmark::State& state) {
    engine::App app;
    for (int i = 0; i < state.range(0); ++i) {
        app.CreateGameObject("object").AddComponent<EmptyUpdate>();
    }
    app.Step();
    for (auto _ : state) {
        app.Step();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameLoop)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
