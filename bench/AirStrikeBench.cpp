// How long the air strike takes to find the densest group of enemies (twice per press) as the
// enemy team grows: every enemy is counted against every enemy.

#include <benchmark/benchmark.h>

#include <vector>

#include "battle/playeractions/PlayerActions.h"

namespace {

// Enemies spread over the lane (60 m by 14 m) with a few tight groups, as a long battle has them.
std::vector<engine::Vector3> Crowd(int count) {
    std::vector<engine::Vector3> positions;
    std::uint64_t state = 12345;
    auto next = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<float>(state >> 40) / static_cast<float>(1ULL << 24);
    };
    for (int i = 0; i < count; ++i) {
        positions.push_back({next() * 60.0f - 30.0f, 0, next() * 14.0f - 7.0f});
    }
    return positions;
}

void BM_AirStrikePosition(benchmark::State& state) {
    std::vector<engine::Vector3> enemies = Crowd(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(lanefront::AirStrikeHelper::GetAirStrikePosition(enemies, 3.0f));
    }
}
BENCHMARK(BM_AirStrikePosition)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

} // namespace
