#pragma once
// The window flags shared by the executables that can open a window: --headless, --window WxH,
// --fullscreen, --screenshot FILE.png and --at SECONDS; and --audio-out FILE.wav, which records
// the sound windowed or headless.

#include <string>
#include <vector>

#include "app/common/CommandLine.h"
#include "engine/platform/Platform.h"

namespace app {

// The option specs, for the CommandLine's list.
std::vector<OptionSpec> PlatformOptionSpecs();

// Reads the flags into `options`. False with `error` (one line for the user) when a value is
// wrong or flags contradict each other.
bool ReadPlatformOptions(CommandLine& cl, engine::PlatformOptions& options, std::string& error);

// Empty when a screenshot can be written to `path` (or none is asked for), else one line naming
// the file and the reason: found at start, not after the whole run.
std::string CheckScreenshotPath(const std::string& path);

} // namespace app
