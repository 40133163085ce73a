/*
 * Carries the record and replay options through one run of the game. Configure reads the options
 * and, for a replay, loads the recording and checks it against this build and its assets. Start
 * then opens the recorder, or builds the starting state that the replay needs. Watch attaches to
 * the running game, and ExitCode turns what the player found into a result. Start and ExitCode
 * rely on the mode flags and the game data pointer that Configure leaves behind, so Configure
 * comes first. Code 2 reports options or files that cannot be used, code 1 a replay that could not
 * be prepared or did not match.
 */
#include "app/tools/ReplaySession.h"

#include <unistd.h>

#include <cstdio>

#include "engine/random/Random.h"
#include "engine/storage/DataFolder.h"

namespace app {

namespace {
// Prints the one line and hands the code back, so a caller can report and return in one statement.
int Fail(int code, const std::string& message) {
    std::fprintf(stderr, "lanefront: %s\n", message.c_str());
    return code;
}
} // namespace

ReplaySession::~ReplaySession() {
    // The path is set as soon as the folder exists, so a Start that fails later is cleaned up too.
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    if (!scratch_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(scratch_, ec);
    }
}

int ReplaySession::Configure(const CommandLine& cl, GameDataChoice& gameData) {
    // Start reads the folder and overrides through this pointer, so the caller's object must
    // outlive that call.
    gameData_ = &gameData;
    // The path is just kept here; the file is opened in Start, because its header needs the seed
    // from the services.
    if (auto file = cl.Value("--record")) {
        recording_ = true;
        recordPath_ = *file;
    }
    auto file = cl.Value("--replay");
    if (!file) {
        return 0;
    }
    replaying_ = true;
    // A replay starts from what its file says; flags that would change the start are refused.
    for (const char* flag : {"--record", "--seed", "--autoplay", "--data-dir", "--debug-squads"}) {
        if (cl.Has(flag)) {
            return Fail(2, std::string("option '") + flag +
                               "' cannot go with '--replay': the recording decides");
        }
    }
    std::string error;
    if (!player_.Load(*file, error)) {
        return Fail(2, error);
    }
    const ReplayHeader& header = player_.Header();
    if (header.version != LF_VERSION) {
        return Fail(2, *file + " was recorded by version " + header.version + "; this is " + LF_VERSION +
                           ", whose battles may differ");
    }
    if (std::string hash = HashAssetsFolder(gameData.folder); hash != header.assetsHash) {
        return Fail(2, *file + " was recorded with other assets (" + header.assetsHash + ") than those in " +
                           gameData.folder + " (" + hash + ")");
    }
    std::vector<engine::AssetOverride> overrides;
    for (const std::string& text : header.sets) {
        engine::AssetOverride override;
        // A bad override returns before gameData.overrides is touched, so the caller's list is
        // never half merged.
        if (std::string why; !engine::AssetOverride::Parse(text, override, why)) {
            return Fail(2, *file + ": the override " + text + " " + why);
        }
        overrides.push_back(std::move(override));
    }
    overrides.insert(overrides.end(), gameData.overrides.begin(), gameData.overrides.end());
    gameData.overrides = std::move(overrides);
    return 0;
}

int ReplaySession::Start(const CommonServices& services, engine::RunLimits& limits) {
    if (recording_) {
        ReplayHeader header;
        header.version = LF_VERSION;
        header.assetsHash = HashAssetsFolder(gameData_->folder);
        header.seed = services.seed;
        // The original text of each override is stored, since Configure parses that text again on
        // replay.
        for (const engine::AssetOverride& override : gameData_->overrides) {
            header.sets.push_back(override.text);
        }
        ReadStartingState(header);
        if (std::string error; !recorder_.Open(recordPath_, header, error)) {
            return Fail(2, error);
        }
    }
    if (!replaying_) {
        return 0;
    }
    // A scratch data folder: the replay's saves never touch the player's.
    std::string pattern = (std::filesystem::temp_directory_path() / "lanefront-replay-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so pattern holds the real folder name afterwards.
    if (!mkdtemp(pattern.data())) {
        return Fail(1, "cannot make a scratch folder for the replay in " +
                           std::filesystem::temp_directory_path().string());
    }
    scratch_ = pattern;
    // WriteStartingState writes into the current data folder, so the switch has to come before it.
    engine::DataFolder::Set(scratch_);
    if (std::string error; !WriteStartingState(player_.Header(), error)) {
        return Fail(1, error);
    }
    engine::Random::InitState(player_.Header().seed);
    engine::VisualRandom::InitState(player_.Header().seed);
    limits.maxFrames = static_cast<std::int64_t>(player_.EndFrame());
    return 0;
}

void ReplaySession::Watch(engine::App& game) {
    if (recording_) {
        recorder_.Watch(game);
    }
    if (replaying_) {
        player_.Watch(game);
    }
}

void ReplaySession::Finish() {
    recorder_.Finish();
    player_.Stop();
}

int ReplaySession::ExitCode(const engine::App& game) {
    if (!replaying_) {
        return 0;
    }
    // Divergence is tested first: it stops a replay early, and the frame test below would then
    // hide the differing field behind a plain "stopped" message.
    if (player_.Diverged()) {
        return Fail(1, "the replay differs at " + player_.Divergence());
    }
    if (game.FrameCount() < player_.EndFrame()) {
        return Fail(1, "the replay stopped at frame " + std::to_string(game.FrameCount()) +
                           ", before the recording's end at " + std::to_string(player_.EndFrame()));
    }
    std::printf("lanefront: the replay matches to its end: %zu checksums, %zu inputs, %llu frames\n",
                player_.ChecksMatched(), player_.InputsPlayed(),
                static_cast<unsigned long long>(game.FrameCount()));
    return 0;
}

} // namespace app
