#pragma once
// The game window: an SDL2 window with an OpenGL 3.3 core context, Dear ImGui for 2-D drawing
// and the developer panel, and the hooks that tie it to the App's frame:
//   Input phase  SDL events become pointer events, key presses and quit requests
//   Draw phase   the 3-D scene of every camera, then Painter2DService::OnPaint
//   frame end    the developer panel, the 2-D layer, a screenshot if one is due, present
// Window::Open installs the GL renderer, the ImGui painter and the input source on the App.
//
// Keys: F1 shows the developer panel (the frame's figures and the typed values of
// DebugFields.h), F11 toggles fullscreen.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/platform/RealTimePacer.h"
#include "engine/render/Image.h"

struct SDL_Window;
struct ImFontAtlas;

namespace engine {

class GLRenderer;
class ImGuiPainter2D;

struct WindowOptions {
    int width = 540, height = 960; // in screen points; the drawable may be larger on high-DPI screens
    bool fullscreen = false;
    bool hidden = false;        // for tests: nothing appears on screen
    bool realTimePacing = true; // false: Pace() never waits and owes one step a frame (tests, screenshots)
    bool signalHandlers = true; // false: SDL leaves SIGINT/SIGTERM alone (tests, tools)
    std::string title = "Lanefront";
    Color firstColor{0.55f, 0.75f, 0.95f, 1}; // shown before the first frame is drawn
};

class Window : public Service {
public:
    // Opens the window and installs itself and its backends on `app`. Null, with `error`
    // saying why, when there is no display or no OpenGL 3.3.
    static Window* Open(App& app, const WindowOptions& options, std::string& error);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Before a drawn frame: waits until real time owes at least one fixed step and returns how
    // many it owes (RealTimePacer), so play keeps real-time pace at any frame rate. Without
    // real-time pacing (tests, screenshots) it never waits and owes one step a frame, so a
    // screenshot at S seconds shows the same frame on any machine.
    int Pace();
    // Forgets real time owed so far (before the first frame, after a load).
    void RestartPacing() { pacer_.Restart(); }

    void SetFullscreen(bool fullscreen);
    bool IsFullscreen() const { return fullscreen_; }
    void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
    void SetDevPanelVisible(bool visible) { devPanel_ = visible; }
    bool IsDevPanelVisible() const { return devPanel_; }

    // At the first drawn frame at or after `atSeconds` of play: writes that frame to `path`
    // (PNG) and asks the App to quit. ScreenshotError() tells whether it failed.
    void RequestScreenshot(std::string path, double atSeconds);
    bool ScreenshotTaken() const { return screenshotTaken_; }
    const std::string& ScreenshotError() const { return screenshotError_; }

    // Keeps a copy of every drawn frame (for tests and tools).
    void SetCaptureFrames(bool capture) { captureFrames_ = capture; }
    const PixelImage& LastFrame() const { return lastFrame_; }

    SDL_Window* Handle() const { return window_; }
    GLRenderer& Renderer() const { return *renderer_; }
    int DrawableWidth() const;
    int DrawableHeight() const;
    float FramesPerSecond() const { return fps_; }
    // After each drawn frame is handed to the display (the swap): start-up is measured to the
    // first one.
    Event<> OnFramePresented;

private:
    Window(App& app, const WindowOptions& options);
    bool Create(std::string& error);
    void PollEvents();
    void BeginDraw();
    void EndDraw();
    void DrawDevPanel();
    void DrawDebugFields();
    PixelImage ReadBackBuffer() const;
    void UpdateScreenSize();
    Vector2 ToPixels(float windowX, float windowY) const;

    App& app_;
    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool imguiReady_ = false;
    std::shared_ptr<ImFontAtlas> fontAtlas_; // built beside the window's opening, then ImGui's
    GLRenderer* renderer_ = nullptr;
    std::unique_ptr<ImGuiPainter2D> painter_;
    App::HookId drawHook_ = 0;
    ListenerId frameEndListener_ = 0;
    bool frameOpen_ = false;
    bool fullscreen_ = false;
    int windowedX_ = 0, windowedY_ = 0, windowedW_ = 540,
        windowedH_ = 960; // restored when leaving full screen
    bool devPanel_ = false;
    bool captureFrames_ = false;
    PixelImage lastFrame_;
    std::string screenshotPath_;
    double screenshotAt_ = -1;
    bool screenshotTaken_ = false;
    std::string screenshotError_;
    RealTimePacer pacer_{RealTimePacer::SteadySeconds, RealTimePacer::SleepSeconds};
    std::uint64_t fpsWindowStart_ = 0;
    int fpsFrames_ = 0;
    float fps_ = 0;
    std::vector<std::pair<std::int64_t, int>> fingers_; // SDL finger id -> pointer id
};

} // namespace engine
