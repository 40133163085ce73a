/*
 * Sends each message to up to three places: a hook, standard error and an open log file. All
 * settings live in one shared state, which Write consults on every call, so level, file and hook
 * changes apply from the next message. Nothing here takes a lock.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <ctime>
#include <string>

namespace engine {
namespace {

struct LogState {
    LogLevel consoleLevel = LogLevel::Info;
    LogLevel fileLevel = LogLevel::Debug;
    std::FILE* file = nullptr;
    Log::Hook hook = nullptr;
    void* hookUser = nullptr;
    ~LogState() {
        if (file) {
            std::fclose(file);
        }
    }
};

// Built on first use, so logging also works from the initialisers of other static objects.
LogState& State() {
    static LogState state;
    return state;
}

} // namespace

const char* ToString(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    case LogLevel::Off:
        return "off";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    // The hook runs ahead of both level tests, which is why it sees filtered messages too.
    if (s.hook) {
        s.hook(level, message, s.hookUser);
    }
    // Off is the highest level, so a message sent at Off would pass every threshold without the
    // second test.
    if (level >= s.consoleLevel && level != LogLevel::Off) {
        std::fprintf(stderr, "lanefront: %s: %.*s\n", ToString(level), static_cast<int>(message.size()),
                     message.data());
    }
    if (s.file && level >= s.fileLevel && level != LogLevel::Off) {
        // Wall-clock stamps belong only in the log file; game code never reads the clock.
        std::time_t now = std::time(nullptr);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
        // The explicit length is needed because a string_view need not end in a null character.
        std::fprintf(s.file, "%s [%s] %.*s\n", stamp, ToString(level), static_cast<int>(message.size()),
                     message.data());
        // Flushing after each line hands it to the system at once, so it is not lost in the buffer
        // if the program crashes.
        std::fflush(s.file);
    }
}

void Log::SetConsoleLevel(LogLevel level) {
    State().consoleLevel = level;
}
void Log::SetFileLevel(LogLevel level) {
    State().fileLevel = level;
}

bool Log::SetFile(const std::string& path) {
    LogState& s = State();
    // The old file is closed first, so a failed open leaves file logging off rather than returning
    // to the previous file.
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    if (path.empty()) {
        return true;
    }
    s.file = std::fopen(path.c_str(), "a");
    return s.file != nullptr;
}

void Log::SetHook(Hook hook, void* user) {
    State().hook = hook;
    State().hookUser = user;
}

} // namespace engine
