/*
 * Reads STEP:N from the environment and, when it is well formed, gives the file storage a hook
 * that counts arrivals at that step and kills the process at the Nth. It must run before the
 * writes it is meant to count.
 */
#include "app/common/SaveKillSeam.h"

#include <csignal>
#include <cstdlib>
#include <cstring>

#include "engine/storage/FileStorage.h"

namespace app {

std::string InstallSaveKillSeam() {
    const char* value = std::getenv("LF_KILL_AT_SAVE_STEP");
    if (!value || !*value) {
        return {};
    }
    using Step = engine::FileStorage::WriteStep;
    struct Named {
        const char* name;
        Step step;
    };
    static const Named STEPS[] = {{"create", Step::CreateTemporary},
                                  {"write", Step::WriteData},
                                  {"sync", Step::SyncFile},
                                  {"rename", Step::Rename},
                                  {"syncdir", Step::SyncFolder}};
    // "rename:3" has its colon at index 6, so the name is 6 long and N is 3. Without a colon no
    // step matches.
    const char* colon = std::strchr(value, ':');
    char* end = nullptr;
    long nth = colon ? std::strtol(colon + 1, &end, 10) : 0;
    for (const Named& n : STEPS) {
        // The length test is needed because "sync" also matches the first four letters of
        // "syncdir". A missing N reads as 0 and is refused.
        if (colon && std::strncmp(value, n.name, static_cast<size_t>(colon - value)) == 0 &&
            std::strlen(n.name) == static_cast<size_t>(colon - value) && end && *end == '\0' && nth >= 1) {
            engine::FileStorage::SetFaultHook([step = n.step, nth, seen = 0L](Step at) mutable {
                if (at == step && ++seen == nth) {
                    // SIGKILL cannot be caught, so no destructor or flush tidies up the half-done
                    // write.
                    std::raise(SIGKILL);
                }
                return 0;
            });
            return {};
        }
    }
    return std::string("LF_KILL_AT_SAVE_STEP must be STEP:N with STEP one of create, write, sync, rename, "
                       "syncdir and N from 1, not '") +
           value + "'";
}

} // namespace app
