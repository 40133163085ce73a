#include <benchmark/benchmark.h>

#include <vector>

#include "engine/crypto/Aes128Cbc.h"
#include "engine/random/Random.h"

namespace {

// Game rules draw from the shared generator many times per frame (spawn offsets, block rolls).
void BM_RandomRangeInt(benchmark::State& state) {
    engine::RandomGenerator g(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(g.Range(0, 100));
    }
}
BENCHMARK(BM_RandomRangeInt);

void BM_RandomRangeFloat(benchmark::State& state) {
    engine::RandomGenerator g(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(g.Range(-20.0f, 20.0f));
    }
}
BENCHMARK(BM_RandomRangeFloat);

// The save is rewritten after every change: encryption of a save-sized record must stay cheap.
void BM_Aes128CbcEncrypt(benchmark::State& state) {
    auto key = engine::Aes128Cbc::KeyFromHex(LF_SAVE_AES_KEY).Value();
    auto iv = engine::Aes128Cbc::KeyFromHex(LF_SAVE_AES_IV).Value();
    std::vector<std::uint8_t> record(static_cast<size_t>(state.range(0)), 'x');
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Aes128Cbc::Encrypt(key, iv, record));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Aes128CbcEncrypt)->Arg(4096)->Unit(benchmark::kMicrosecond);

} // namespace
