#pragma once
// A test seam for the kill harness: with LF_KILL_AT_SAVE_STEP=STEP:N in the environment the game
// kills itself (SIGKILL, as a crash or a dead battery would) when the Nth write of a file reaches
// STEP (create, write, sync, rename, syncdir). Unset, it does nothing.

#include <string>

namespace app {

// Empty when the variable is unset or was installed; else one line naming the bad value.
std::string InstallSaveKillSeam();

} // namespace app
