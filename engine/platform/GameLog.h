#pragma once
// The game log: engine::Log also writes to "lanefront.log" in the data folder, appending
// across runs, with a wall-clock stamp per line.

#include "engine/core/Result.h"

namespace engine {

class GameLog {
public:
    static constexpr const char* FILE_NAME = "lanefront.log";

    // Opens the log in the current data folder (creating the folder if needed). On failure the
    // log keeps going to standard error only; the message names the file and the reason.
    static Status Open();
    // Stops writing to the file.
    static void Close();
};

} // namespace engine
