#pragma once
// Start-up shared by the executables that run the game: the data folder, the game log and the
// seed of the shared random generators, from the common options --data-dir DIR and --seed N.

#include <cstdint>
#include <string>

#include "app/common/CommandLine.h"

namespace app {

struct CommonServices {
    std::string dataFolder;
    std::uint64_t seed = 0;
};

// Applies --data-dir: the folder is created now, so a bad one is reported before any work. Returns
// 0, or prints one line naming the problem and returns the exit code: 2 for a wrong value, 1 for a
// default folder the environment does not allow. Also the save tool's.
int UseDataFolder(const CommandLine& commandLine);

// Applies --data-dir (the folder is created now, so a bad one is reported before play), opens
// the game log in the data folder, reads the preferences, and seeds the generators from --seed or else the
// clock, logging the seed at info level so a run can be replayed. Returns 0 and fills `services`, or prints
// one line naming the problem and returns the exit code: 2 for a wrong flag value, 1 for a data folder the
// environment does not allow.
int StartCommonServices(CommandLine& commandLine, CommonServices& services);

} // namespace app
