#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/common/GameData.h"
#include "app/tools/SimBattle.h"
#include "battle/LevelData.h"
#include "core/GameAssets.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

namespace {

// One whole headless battle of the balance simulator, start-up and menu included, on the shipped
// campaign: the first level, the last level of the second state and the last of all. A sweep of
// 1000 campaign battles in a minute asks for 1000 / 60 / workers battles a second of each worker;
// "battles/s" is one worker's.
void SimBattle(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    static lanefront::GameAssets* assets = [] {
        auto* loaded = new lanefront::GameAssets();
        app::GameDataChoice choice;
        choice.folder = app::ShippedAssetsFolder();
        (void)app::LoadGameData(*loaded, choice);
        return loaded;
    }();
    char pattern[] = "/tmp/lanefront-bench-sim-XXXXXX";
    std::filesystem::path folder = mkdtemp(pattern);
    engine::DataFolder::Set(folder);
    std::vector<app::CampaignLevel> campaign = app::CampaignLevels(*assets);
    const app::CampaignLevel& level = campaign.at(static_cast<size_t>(state.range(0)));
    auto record = app::CampaignRecordBefore(campaign, level);
    std::uint64_t seed = 1;
    double battleSeconds = 0;
    for (auto _ : state) {
        app::SimBattleResult r = app::RunSimBattle(*assets, level, record, "greedy", seed++, 600);
        battleSeconds += r.length;
        benchmark::DoNotOptimize(r.kills);
    }
    state.SetLabel(level.level->Id());
    state.counters["battles/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["battle_s"] = battleSeconds / static_cast<double>(state.iterations());
    std::filesystem::remove_all(folder);
}
BENCHMARK(SimBattle)->Arg(0)->Arg(6)->Arg(20)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
