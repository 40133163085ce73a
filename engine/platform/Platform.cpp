#include "engine/platform/Platform.h"

#include "engine/render/Sprite.h"
#include "engine/ui/UiSystem.h"

#include <SDL.h>

#include <stdexcept>

#include "engine/audio/AudioSystem.h"
#include "engine/platform/AudioDeviceStart.h"
#include "engine/platform/ColliderOverlay.h"

#include "engine/input/Input.h"
#include "engine/render/Painter2DService.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

// The screen UI paints through the window's painter, above the 3-D scene.
class WindowUiPainter final : public UiPainterProvider {
public:
    Painter2D* UiPainter() override { return &Painter2DService::Get().Painter(); }
    Vector2 SpriteSize(const Sprite* sprite) const override {
        return sprite ? Vector2{static_cast<float>(sprite->Width()), static_cast<float>(sprite->Height())}
                      : Vector2{0, 0};
    }
};

} // namespace

Platform& Platform::Install(App& app, const PlatformOptions& options) {
    Platform& platform = app.EmplaceService<Platform>();
    SpriteRegistry::Get();
    Input::Get();
    Painter2DService::Get();
    AudioSystem::Get();
    if (options.headless) {
        if (!app.GetService<Renderer>()) {
            app.AddService<Renderer>(std::make_unique<NullRenderer>());
        }
        app.SetHeadless(true);
        return platform;
    }
    std::string error;
    platform.window_ = Window::Open(app, options.window, error);
    if (!platform.window_) {
        throw std::runtime_error(error + " (use --headless to play without a window)");
    }
    // Made after the window, so that it goes first (see AudioDeviceStart).
    app.EmplaceService<AudioDeviceStart>(app, [](std::string& audioError) {
        std::unique_ptr<AudioOutput> device = OpenAudioDevice(audioError);
        SDL_TLSCleanup(); // SDL's per-thread data (its error text) on a thread SDL did not make
        return device;
    });
    if (!app.GetService<UiPainterProvider>()) {
        app.AddService<UiPainterProvider>(std::make_unique<WindowUiPainter>());
    }
    platform.window_->SetDevPanelVisible(options.devPanel);
    if (!app.GetService<ColliderOverlay>()) {
        app.EmplaceService<ColliderOverlay>(app);
    }
    if (!options.screenshotPath.empty()) {
        platform.window_->RequestScreenshot(options.screenshotPath, options.screenshotAt);
    }
    return platform;
}

std::function<int()> Platform::Pacer() {
    if (!window_) {
        return {};
    }
    // The callable holds a bare pointer, so it must not be called once the Window is gone.
    Window* w = window_;
    w->RestartPacing(); // loading the game is not time the battle owes
    return [w] { return w->Pace(); };
}

} // namespace engine
