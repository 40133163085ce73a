#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/MeleeLaneBattle.h"
#include "engine/core/App.h"
#include "engine/random/Random.h"

namespace {

using namespace lanefront;

// One battle frame with N units a side locked in a melee across the middle of the lane: every
// unit runs its targeting (two queries), movement and combat each frame. Health is out of reach,
// so the fight keeps its size. Units carry no navigation agent: the rules alone. The shipped
// soldiers, crowd and physics included, are measured by BM_ShippedBattleFrame.
void BM_BattleFrame(benchmark::State& state) {
    const int perSide = static_cast<int>(state.range(0));
    engine::App app;
    engine::Random::InitState(1);
    bench::MeleeLaneBattle lane(app);
    lane.SetUp();
    lane.FillLane(perSide);
    for (auto _ : state) {
        app.Step();
    }
    state.SetItemsProcessed(state.iterations() * perSide * 2);
}

BENCHMARK(BM_BattleFrame)->Arg(25)->Arg(100)->Arg(250)->Arg(500)->Unit(benchmark::kMicrosecond);

} // namespace
