#pragma once
// Sets an App up for play: with a window (SDL2, OpenGL, Dear ImGui) or headless. Headless,
// every service still exists and answers (input, the painter, sprites, the renderer, the
// mixer), but nothing is drawn and no device is opened. With a window, the sound device opens
// beside the start-up (AudioDeviceStart), and one that cannot be opened only costs the sound (a
// warning says why).

#include <functional>
#include <string>

#include "engine/core/App.h"
#include "engine/platform/Window.h"

namespace engine {

struct PlatformOptions {
    bool headless = true;
    WindowOptions window;
    std::string screenshotPath; // with a window: write the frame drawn at `screenshotAt` seconds, then quit
    double screenshotAt = 0;
    std::string audioOutPath; // the caller records the mix here (AudioSystem::RecordTo), windowed or headless
    bool devPanel = false;    // with a window: the developer panel is open from the start
};

class Platform : public Service {
public:
    // Installs the services on `app` (the current App). Throws std::runtime_error, with a
    // message for the player, when the window cannot be opened.
    static Platform& Install(App& app, const PlatformOptions& options);

    bool IsHeadless() const { return window_ == nullptr; }
    Window* GetWindow() const { return window_; }
    // For App::Run: keeps windowed play at real-time pace (the window's Pace; real time owed
    // from now on); headless, nothing, so the steps run back to back.
    std::function<int()> Pacer();

private:
    Window* window_ = nullptr;
};

} // namespace engine
