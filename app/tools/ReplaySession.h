#pragma once
// --record FILE and --replay FILE for the game's main: the flags checked, the recording read and
// matched against this version and these assets, the start prepared (a scratch data folder with
// the recorded save and preferences, the recorded seed), and the outcome as an exit code.
//
//     app::ReplaySession replay;
//     if (int code = replay.Configure(cl, gameData)) return code;   // before the common services
//     if (int code = replay.Start(services, limits)) return code;   // after them
//     replay.Watch(game);                                           // after the platform
//     game.Run(...);
//     replay.Finish();
//     return replay.ExitCode(game);

#include <cstdint>
#include <filesystem>
#include <optional>

#include "app/common/CommandLine.h"
#include "app/common/CommonServices.h"
#include "app/common/GameData.h"
#include "app/tools/Replay.h"

namespace app {

class ReplaySession {
public:
    ~ReplaySession();
    // 0, or the exit code after one line on standard error. Adds the recording's --set overrides
    // before those of the command line, which then change a replay on purpose.
    int Configure(const CommandLine& cl, GameDataChoice& gameData);
    // 0, or the exit code after one line. A replay runs to the recording's last frame.
    int Start(const CommonServices& services, engine::RunLimits& limits);
    void Watch(engine::App& game);
    void Finish();
    // 0 when there is no replay or it matched to its end (and says so), else 1 with the line
    // naming where it differs.
    int ExitCode(const engine::App& game);

    bool Replaying() const { return replaying_; }

private:
    bool recording_ = false, replaying_ = false;
    std::string recordPath_;
    GameDataChoice* gameData_ = nullptr;
    ReplayRecorder recorder_;
    ReplayPlayer player_;
    std::filesystem::path scratch_;
};

} // namespace app
