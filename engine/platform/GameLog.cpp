/*
 * Directs the engine's log to a file in the game's storage and reports failure as a Status.
 */
#include "engine/platform/GameLog.h"

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/storage/FileStorage.h"

namespace engine {

Status GameLog::Open() {
    auto path = FileStorage::Resolve(FILE_NAME);
    if (!path) {
        return Status::Fail("cannot open the game log: " + path.Error());
    }
    // Cleared first so an older error isn't blamed; if it is still zero after a failure, the
    // message says "unknown reason".
    errno = 0;
    if (!Log::SetFile(path.Value().string())) {
        int error = errno;
        return Status::Fail("cannot open the game log '" + path.Value().string() +
                            "': " + (error ? std::strerror(error) : "unknown reason"));
    }
    return Status::Ok();
}

void GameLog::Close() {
    (void)Log::SetFile("");
}

} // namespace engine
