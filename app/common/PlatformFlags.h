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

} // namespace app
