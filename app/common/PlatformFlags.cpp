/*
 * Lists the window and sound flags, reads them into the platform options and tries out the
 * screenshot path. Reading goes flag by flag and stops at the first problem with one error line.
 * Options read before that point stay changed, so a caller should not use them after a false.
 */
#include "app/common/PlatformFlags.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace app {

std::vector<OptionSpec> PlatformOptionSpecs() {
    return {
        {"--window", "WxH", "open a window of W x H points (default 540x960)"},
        {"--fullscreen", "", "start in fullscreen (F11 toggles)"},
        {"--screenshot", "FILE", "write the frame drawn at --at seconds to FILE (PNG) and exit"},
        {"--at", "S", "seconds of play before the screenshot (default 0)"},
        {"--dev-panel", "", "open the developer panel (F1) from the start"},
        {"--audio-out", "FILE", "record what the mixer plays into FILE (WAV), also with --headless"},
    };
}

namespace {
// For "540x960" the x is at index 3: the first number must stop exactly there and the second at
// the end of the text, so "540 x960" and "540x960p" are refused. `w` and `h` are written only on
// success.
bool ParseSize(const std::string& text, int& w, int& h) {
    size_t x = text.find_first_of("xX");
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) {
        return false;
    }
    char* end = nullptr;
    long a = std::strtol(text.c_str(), &end, 10);
    if (end != text.c_str() + x) {
        return false;
    }
    long b = std::strtol(text.c_str() + x + 1, &end, 10);
    if (*end != '\0') {
        return false;
    }
    // strtol clamps a number too large for a long, so this range refuses overflow as well, and it
    // makes the casts to int below lossless.
    if (a < 64 || b < 64 || a > 16384 || b > 16384) {
        return false;
    }
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}
} // namespace

bool ReadPlatformOptions(CommandLine& cl, engine::PlatformOptions& options, std::string& error) {
    options.headless = cl.Has("--headless");
    if (auto size = cl.Value("--window")) {
        if (!ParseSize(*size, options.window.width, options.window.height)) {
            error = "option '--window' needs a size WxH from 64x64 to 16384x16384, not '" + *size + "'";
            return false;
        }
    }
    options.window.fullscreen = cl.Has("--fullscreen");
    options.devPanel = cl.Has("--dev-panel");
    // Number gives nothing for a missing flag and for a bad value alike; the error text tells the
    // two apart.
    if (auto at = cl.Number("--at", 0, 1e7)) {
        options.screenshotAt = *at;
    } else if (!cl.Error().empty()) {
        error = cl.Error();
        return false;
    }
    if (auto path = cl.Value("--screenshot")) {
        if (path->empty()) {
            error = "option '--screenshot' needs a file name";
            return false;
        }
        options.screenshotPath = *path;
    } else if (cl.Has("--at")) {
        error = "option '--at' only goes with '--screenshot FILE'";
        return false;
    }
    if (auto path = cl.Value("--audio-out")) {
        if (path->empty()) {
            error = "option '--audio-out' needs a file name";
            return false;
        }
        options.audioOutPath = *path;
    }
    // --at is not in the list because it has already been refused without --screenshot, which is.
    // --audio-out is left out because it works without a window.
    if (options.headless) {
        for (const char* flag : {"--window", "--fullscreen", "--screenshot", "--dev-panel"}) {
            if (cl.Has(flag)) {
                error = std::string("option '") + flag + "' needs a window; it cannot go with '--headless'";
                return false;
            }
        }
    }
    return true;
}

std::string CheckScreenshotPath(const std::string& path) {
    if (path.empty()) {
        return {};
    }
    struct stat before {};
    // Asked before the open, which would create the file and hide whether it was there.
    bool existed = ::stat(path.c_str(), &before) == 0;
    // Appending creates the file but leaves one that is there as it was.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        return "cannot write the screenshot '" + path + "': " + std::strerror(errno);
    }
    ::close(fd);
    // Removes only the empty file this test made; a file that was there before stays.
    if (!existed) {
        ::unlink(path.c_str());
    }
    return {};
}

} // namespace app
