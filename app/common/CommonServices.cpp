#include "app/common/CommonServices.h"

#include <cstdio>
#include <limits>

#include "engine/core/Log.h"
#include "engine/platform/GameLog.h"
#include "engine/random/Random.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"

namespace app {

int UseDataFolder(const CommandLine& commandLine) {
    const std::string& program = commandLine.Program();
    auto dataDir = commandLine.Value("--data-dir");
    if (dataDir && dataDir->empty()) {
        std::fprintf(stderr, "%s: option '--data-dir' needs a folder, not an empty value\n", program.c_str());
        return 2;
    }
    engine::DataFolder::Set(dataDir ? *dataDir : std::string());
    auto folder = engine::DataFolder::Get();
    if (!folder) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), folder.Error().c_str());
        return dataDir ? 2 : 1;
    }
    return 0;
}

int StartCommonServices(CommandLine& commandLine, CommonServices& services) {
    const std::string& program = commandLine.Program();
    auto seed = commandLine.Unsigned("--seed", std::numeric_limits<std::uint64_t>::max());
    if (!commandLine.Error().empty()) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), commandLine.Error().c_str());
        return 2;
    }
    if (int code = UseDataFolder(commandLine)) {
        return code;
    }
    services.dataFolder = engine::DataFolder::Get().Value().string();

    // Without its file the log still reaches standard error; that is no reason not to play.
    if (engine::Status log = engine::GameLog::Open(); !log) {
        engine::Log::Warning(log.Error());
    }

    // Read now, so a damaged preferences file is reported (and moved aside) at start.
    (void)engine::Preferences::Current();

    if (seed) {
        services.seed = *seed;
        engine::Random::InitState(services.seed);
    } else {
        services.seed = engine::Random::SeedFromClock();
    }
    // Visual randomness follows the same seed on its own stream, so a replay also looks the same.
    engine::VisualRandom::InitState(services.seed);
    engine::Log::Info("data folder " + services.dataFolder + ", random seed " +
                      std::to_string(services.seed) + " (replay with --seed " +
                      std::to_string(services.seed) + ")");
    return 0;
}

} // namespace app
