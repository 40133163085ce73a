#pragma once
// Levelled logging to standard error and, once a file is set, to the game log in the data folder.

#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

class Log {
public:
    static void Write(LogLevel level, std::string_view message);
    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    // Messages below this level are not written to standard error (default Info).
    static void SetConsoleLevel(LogLevel level);
    // Messages below this level are not written to the file (default Debug).
    static void SetFileLevel(LogLevel level);
    // Appends to this file from now on; an empty path closes it. Returns false if it cannot be opened.
    static bool SetFile(const std::string& path);

    // Tests can watch what is logged; the hook sees every message whatever the levels.
    using Hook = void (*)(LogLevel, std::string_view, void* user);
    static void SetHook(Hook hook, void* user);
};

const char* ToString(LogLevel level);

} // namespace engine
