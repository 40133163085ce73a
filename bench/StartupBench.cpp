#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/common/GameData.h"
#include "bench/FreshDataFolder.h"
#include "core/GameAssets.h"
#include "core/GameSceneManager.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PublisherSdk.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"

// The cold start of the game without a window, what every start pays whatever draws it: the
// assets read and checked as the game reads them (lanefront's LoadGameData), then the App, the
// start-up scene and its first frame on a first launch. In a window the report's first_frame
// line adds the display's share (the OpenGL context, the fonts, the first draw).
//
//   build/release/bin/lanefront_bench --benchmark_filter=Startup --benchmark_repetitions=5
//       --benchmark_report_aggregates_only=true

namespace {

app::GameDataChoice ShippedChoice() {
    app::GameDataChoice choice;
    choice.folder = app::ShippedAssetsFolder();
    return choice;
}

void BM_StartupAssetLoad(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    const app::GameDataChoice choice = ShippedChoice();
    for (auto _ : state) {
        lanefront::GameAssets assets;
        auto errors = app::LoadGameData(assets, choice);
        if (!errors.empty()) {
            state.SkipWithError("the shipped assets have problems");
            break;
        }
        benchmark::DoNotOptimize(assets);
    }
}
BENCHMARK(BM_StartupAssetLoad)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_StartupToFirstFrameHeadless(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    const app::GameDataChoice choice = ShippedChoice();
    for (auto _ : state) {
        auto folder = std::make_unique<FreshDataFolder>();
        // The assets outlive the App, as in the game: its scenes and objects point into them.
        auto assets = std::make_unique<lanefront::GameAssets>();
        if (!app::LoadGameData(*assets, choice).empty()) {
            state.SkipWithError("the shipped assets have problems");
            break;
        }
        {
            engine::App game;
            engine::PlatformOptions options; // headless
            engine::Platform::Install(game, options);
            assets->RegisterScenes(game.Scenes());
            game.Scenes().LoadSceneNow(lanefront::GameSceneManager::INITIALIZE_SCENE_INDEX);
            engine::RunLimits limits;
            limits.maxFrames = 1;
            game.Run(limits, 1, {});
            benchmark::DoNotOptimize(game.FrameCount());
            state.PauseTiming(); // tearing the game down is not start-up
        }
        assets.reset();
        folder.reset(); // and neither is removing its data folder
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToFirstFrameHeadless)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace
