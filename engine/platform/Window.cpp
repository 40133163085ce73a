#include "engine/platform/Window.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>
#include <cstdint>
#include <future>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/DebugFields.h"
#include "engine/platform/Fonts.h"
#include "engine/platform/Screen.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/ImGuiPainter2D.h"
#include "engine/render/Painter2DService.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {
// Pixel sizes the font atlas holds; text picks the smallest that is at least as large.
constexpr float FONT_SIZES[] = {16, 24, 36, 54, 80};
constexpr float DEV_PANEL_FONT = 16;

struct BuiltFontAtlas {
    std::shared_ptr<ImFontAtlas> atlas;
    bool fallback = false; // DejaVu Sans was not found: ImGui's built-in font
};

// The atlas (every size rasterised, and its RGBA copy for the texture) is the biggest piece of
// the window's own work at start and needs neither a context nor GL, so it is built on a thread
// while SDL and the driver open the window. Nothing else uses ImGui until it is done.
BuiltFontAtlas BuildFontAtlas() {
    BuiltFontAtlas built;
    built.atlas = std::make_shared<ImFontAtlas>();
    ImFontAtlas& fonts = *built.atlas;
    std::string fontPath = FindFontFile("DejaVuSans.ttf");
    if (fontPath.empty()) {
        built.fallback = true;
        fonts.AddFontDefault();
    } else {
        // The first font is ImGui's default: the developer panel's.
        fonts.AddFontFromFileTTF(fontPath.c_str(), DEV_PANEL_FONT);
        for (float size : FONT_SIZES) {
            if (size != DEV_PANEL_FONT) {
                fonts.AddFontFromFileTTF(fontPath.c_str(), size);
            }
        }
    }
    fonts.Build(); // metrics are needed for text layout before the first frame
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    fonts.GetTexDataAsRGBA32(&pixels, &width, &height); // kept for the first frame's upload
    return built;
}
} // namespace

Window::Window(App& app, const WindowOptions& options) : app_(app), options_(options) {}

// Runs in an order the later steps depend on: Create() makes the GL context and the font atlas,
// the renderer needs that context, and the painter needs both the renderer and the fonts. On
// failure it returns null and leaves the reason in `error`.
Window* Window::Open(App& app, const WindowOptions& options, std::string& error) {
    // The services the window feeds exist before it, so that they outlive it.
    Input& input = Input::Get();
    Painter2DService& paint = Painter2DService::Get();
    SpriteRegistry::Get();

    std::unique_ptr<Window> owned(new Window(app, options));
    if (!owned->Create(error)) {
        return nullptr;
    }
    // The App takes ownership here, and the callbacks below capture the reference it hands back.
    Window& w = app.AddService<Window>(std::move(owned));
    try {
        auto renderer = std::make_unique<GLRenderer>();
        // Taken before the move, which empties the local pointer. The App owns the renderer; the
        // window only borrows it.
        w.renderer_ = renderer.get();
        app.AddService<engine::Renderer>(std::move(renderer));
    } catch (const std::exception& e) {
        error = std::string("the renderer cannot start: ") + e.what();
        // If registration threw, the renderer may already be destroyed, so the borrowed pointer
        // must not be kept.
        w.renderer_ = nullptr;
        return nullptr;
    }
    GLRenderer* renderer = w.renderer_;
    std::vector<ImFont*> fonts;
    ImGuiIO& io = ImGui::GetIO();
    for (int i = 0; i < io.Fonts->Fonts.Size; ++i) {
        fonts.push_back(io.Fonts->Fonts[i]);
    }
    // Sorts a copy of the list, so the atlas keeps its own order and ImGui's default font stays
    // first.
    std::sort(fonts.begin(), fonts.end(), [](ImFont* a, ImFont* b) { return a->FontSize < b->FontSize; });
    w.painter_ = std::make_unique<ImGuiPainter2D>(
        [renderer](const Sprite* sprite, bool grey) {
            // The GL texture name is widened to pointer size before it becomes an ImGui texture
            // id.
            return reinterpret_cast<void*>(static_cast<std::uintptr_t>(renderer->TextureFor(sprite, grey)));
        },
        std::move(fonts));
    paint.SetPainter(w.painter_.get());

    input.SetEventSource([&w] { w.PollEvents(); });
    input.BindKey("F1", [&w] { w.SetDevPanelVisible(!w.IsDevPanelVisible()); });
    input.BindKey("F11", [&w] { w.ToggleFullscreen(); });
    App* owner = &app;
    DebugFields::Get().AddBoundFloat(
        "Time scale", 0.0f, 4.0f, [owner] { return owner->TimeScale(); },
        [owner](float scale) { owner->SetTimeScale(scale); });
    // A frame has two halves: the Draw phase opens and paints it, and OnFrameEnd closes and
    // presents it. Both handles are kept so that the destructor can detach the callbacks, which
    // refer to this window.
    w.drawHook_ = app.AddPhaseHook(FramePhase::Draw, [&w] { w.BeginDraw(); });
    w.frameEndListener_ = app.OnFrameEnd.Subscribe([&w] { w.EndDraw(); });
    app.SetHeadless(false);
    return &w;
}

bool Window::Create(std::string& error) {
    if (!options_.signalHandlers) {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
    std::future<BuiltFontAtlas> fonts = std::async(std::launch::async, BuildFontAtlas);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no video device: ") + SDL_GetError();
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.hidden) {
        flags |= SDL_WINDOW_HIDDEN;
    }
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(1, options_.width), std::max(1, options_.height), flags);
    if (!window_) {
        error = std::string("cannot open a window with OpenGL: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // Pacing is ours (it also drives speed-up), so do not let the swap block on the display.
    SDL_GL_SetSwapInterval(0);
    // Until the first frame is drawn (the assets, the first scene) the window shows the sky, not
    // black: both buffers, whichever the system shows first.
    for (int buffer = 0; buffer < 2; ++buffer) {
        glClearColor(options_.firstColor.r, options_.firstColor.g, options_.firstColor.b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(window_);
    }

    BuiltFontAtlas built = fonts.get();
    fontAtlas_ = std::move(built.atlas);
    if (built.fallback) {
        Log::Warning(
            "DejaVu Sans was not found (package fonts-dejavu-core); text uses ImGui's built-in font");
    }
    IMGUI_CHECKVERSION();
    ImGui::CreateContext(fontAtlas_.get());
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // the panel's layout is not worth a file in the working folder
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(window_, context_);
    ImGui_ImplOpenGL3_Init("#version 330 core");
    imguiReady_ = true;
    UpdateScreenSize();
    float dpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &dpi, nullptr, nullptr) == 0 && dpi > 0) {
        Screen::SetDpi(dpi);
    }
    fpsWindowStart_ = SDL_GetPerformanceCounter();
    if (options_.fullscreen) {
        SetFullscreen(true);
    }
    return true;
}

Window::~Window() {
    if (drawHook_) {
        app_.RemovePhaseHook(drawHook_);
    }
    if (frameEndListener_) {
        app_.OnFrameEnd.Unsubscribe(frameEndListener_);
    }
    if (auto* paint = app_.GetService<Painter2DService>()) {
        paint->SetPainter(nullptr);
    }
    if (auto* input = app_.GetService<Input>()) {
        input->SetEventSource({});
    }
    if (frameOpen_) {
        ImGui::EndFrame();
    }
    if (imguiReady_) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
    fontAtlas_.reset(); // shared with the context, which has gone
    if (context_) {
        SDL_GL_DeleteContext(context_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    Screen::SetSize(Screen::DEFAULT_WIDTH, Screen::DEFAULT_HEIGHT);
}

int Window::DrawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::DrawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void Window::UpdateScreenSize() {
    Screen::SetSize(DrawableWidth(), DrawableHeight());
}

// Converts window units with the origin at the top left to drawable pixels with y pointing up. In
// a 540 by 960 window with a 1080 by 1920 drawable the scale is 2, so (100, 200) becomes (200,
// 1920 - 400) = (200, 1520).
Vector2 Window::ToPixels(float windowX, float windowY) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    float sx = static_cast<float>(DrawableWidth()) / static_cast<float>(std::max(1, ww));
    float sy = static_cast<float>(DrawableHeight()) / static_cast<float>(std::max(1, wh));
    return {windowX * sx, static_cast<float>(DrawableHeight()) - windowY * sy};
}

// Full screen is a borderless window over the whole display, sized by us rather than by SDL's
// desktop full-screen mode: without a window manager that mode reports the display's size while
// the X window keeps its old one (the layout is drawn for a screen that is not there), and
// leaving it leaves SDL's idea of the size behind as well. Sizing the window ourselves works
// the same with a window manager or without one, and the drawable then follows the real window.
void Window::SetFullscreen(bool fullscreen) {
    // Asking for the current mode again skips the switch; otherwise the saved windowed position
    // and size would be overwritten with the full-screen ones.
    if (fullscreen != fullscreen_) {
        if (fullscreen) {
            SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
            SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
            SDL_Rect bounds{0, 0, 0, 0};
            // The display index is negative when SDL cannot tell; the clamp then falls back to
            // display 0.
            if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &bounds) != 0) {
                Log::Warning(std::string("full screen cannot be switched: ") + SDL_GetError());
                // Leaves before the window is touched, so fullscreen_ still describes its real
                // mode.
                return;
            }
            SDL_SetWindowBordered(window_, SDL_FALSE);
            SDL_SetWindowPosition(window_, bounds.x, bounds.y);
            SDL_SetWindowSize(window_, bounds.w, bounds.h);
        } else {
            SDL_SetWindowBordered(window_, SDL_TRUE);
            SDL_SetWindowSize(window_, windowedW_, windowedH_);
            SDL_SetWindowPosition(window_, windowedX_, windowedY_);
        }
        fullscreen_ = fullscreen;
    }
    UpdateScreenSize();
}

// Drains SDL's queue, showing each event to ImGui first and then passing it on to Input or the
// App. Mouse and key presses that the open developer panel wants are held back from the game,
// while finger events go through regardless.
void Window::PollEvents() {
    Input& input = Input::Get();
    PointerQueue& pointers = input.Pointers();
    ImGuiIO& io = ImGui::GetIO();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        ImGui_ImplSDL2_ProcessEvent(&e);
        // With the panel closed the game gets the mouse whatever ImGui reports.
        bool panelHasMouse = devPanel_ && io.WantCaptureMouse;
        switch (e.type) {
        case SDL_QUIT:
            app_.Quit();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                app_.Quit();
            } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                       e.window.event == SDL_WINDOWEVENT_RESIZED) {
                UpdateScreenSize();
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                       e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                input.SetFocus(false);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                       e.window.event == SDL_WINDOWEVENT_RESTORED) {
                input.SetFocus(true);
            }
            break;
        case SDL_KEYDOWN:
            // Auto-repeat is dropped, so a held key counts as one press.
            if (e.key.repeat == 0) {
                std::string name = SDL_GetKeyName(e.key.keysym.sym);
                input.SetKeyDown(name, true);
                // Only the press is held back while the panel has the keyboard; the key's down
                // state is recorded above either way. F1 is exempt so that it can still close the
                // panel.
                bool panelTyping = devPanel_ && io.WantCaptureKeyboard && name != "F1";
                if (!panelTyping) {
                    input.PressKey(name);
                }
            }
            break;
        case SDL_KEYUP:
            input.SetKeyDown(SDL_GetKeyName(e.key.keysym.sym), false);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events; SDL's mouse copies of them would count twice.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && !panelHasMouse) {
                PointerEvent p;
                p.type = e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Type::Down : PointerEvent::Type::Up;
                p.position = ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                pointers.Push(p);
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID && !panelHasMouse) {
                PointerEvent p;
                p.type = PointerEvent::Type::Move;
                p.position = ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                pointers.Push(p);
            }
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which != SDL_TOUCH_MOUSEID && !panelHasMouse) {
                int x = 0;
                int y = 0;
                // The position comes from SDL's current mouse state rather than from the wheel
                // event.
                SDL_GetMouseState(&x, &y);
                PointerEvent p;
                p.type = PointerEvent::Type::Scroll;
                p.position = ToPixels(static_cast<float>(x), static_cast<float>(y));
                // A flipped wheel reports its amounts with opposite signs. Multiplying by -1
                // undoes that, so a flipped y of -1 is passed on as 1.
                float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                p.scrollDelta = {flip * static_cast<float>(e.wheel.x), flip * static_cast<float>(e.wheel.y)};
                pointers.Push(p);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // fingers_ pairs SDL's finger id with a small pointer id that the touch keeps until it
            // is lifted.
            auto id = static_cast<std::int64_t>(e.tfinger.fingerId);
            auto it =
                std::find_if(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.first == id; });
            if (it == fingers_.end()) {
                // The lowest free pointer id from 1.
                int next = 1;
                // With ids 1 and 3 taken, `next` moves from 1 to 2 and stops, so ids of lifted
                // fingers are used again.
                while (std::any_of(fingers_.begin(), fingers_.end(),
                                   [next](const auto& f) { return f.second == next; })) {
                    ++next;
                }
                fingers_.emplace_back(id, next);
                // emplace_back may move the vector's storage and invalidate `it`, so the iterator
                // is taken afresh.
                it = fingers_.end() - 1;
            }
            PointerEvent p;
            p.pointerId = it->second;
            p.type = e.type == SDL_FINGERDOWN ? PointerEvent::Type::Down
                     : e.type == SDL_FINGERUP ? PointerEvent::Type::Up
                                              : PointerEvent::Type::Move;
            // SDL gives touch positions as fractions from 0 to 1 with y pointing down. On a
            // drawable 960 pixels high, y = 0.25 becomes 0.75 * 960 = 720 from the bottom.
            p.position = {e.tfinger.x * static_cast<float>(DrawableWidth()),
                          (1 - e.tfinger.y) * static_cast<float>(DrawableHeight())};
            pointers.Push(p);
            if (e.type == SDL_FINGERUP) {
                // Done after the event has been filled in, because `it` supplied the pointer id;
                // erasing it frees that id for the next touch.
                fingers_.erase(it);
            }
            break;
        }
        default:
            break;
        }
    }
}

// Opens the frame and draws in layers: the scene first, then whatever the OnPaint listeners add
// through the painter. The ImGui frame has to be started before the painter, which draws into one
// of ImGui's lists.
void Window::BeginDraw() {
    // A second Draw phase before EndDraw() is ignored, since ImGui does not allow NewFrame() twice
    // in a row.
    if (frameOpen_) {
        return;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // Read again for each frame, so the layout follows the real drawable even if no resize event
    // arrived.
    UpdateScreenSize();
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    frameOpen_ = true;
    renderer_->RenderScene(app_);
    ImGuiIO& io = ImGui::GetIO();
    // ImGui draws the background list beneath its windows, so the developer panel stays above the
    // game's UI.
    painter_->BeginFrame(ImGui::GetBackgroundDrawList(), static_cast<float>(DrawableHeight()),
                         io.DisplayFramebufferScale.x);
    Painter2DService::Get().OnPaint.Invoke(*painter_);
}

void Window::DrawDevPanel() {
    ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.85f);
    // The panel's close button clears devPanel_ through this pointer, and EndDraw() then leaves
    // the panel out of the next frame. End() below is called even when Begin() returns false, as
    // ImGui requires.
    if (ImGui::Begin("Developer", &devPanel_, ImGuiWindowFlags_AlwaysAutoResize)) {
        ImGui::Text("%.1f frames per second", static_cast<double>(fps_));
        const SceneInfo& scene = app_.Scenes().GetActiveScene();
        ImGui::Text("scene: %s (%d)", scene.name.empty() ? "-" : scene.name.c_str(), scene.buildIndex);
        ImGui::Text("objects: %zu", app_.ObjectCount());
        const RenderStats& s = renderer_->LastStats();
        ImGui::Text("draws: %d  instances: %d  particles: %d", s.drawCalls, s.instances, s.particles);
        ImGui::Text("frame %llu, %.2f s of play", static_cast<unsigned long long>(app_.FrameCount()),
                    app_.RealTime());
        DrawDebugFields();
    }
    ImGui::End();
}

// Draws one widget per registered field and reports edits through Changed(). Bool and Float fields
// that have a getter are read again first, so the widget shows the live value, such as a time
// scale changed elsewhere.
void Window::DrawDebugFields() {
    DebugFields& fields = DebugFields::Get();
    if (fields.Fields().empty()) {
        return;
    }
    ImGui::Separator();
    for (DebugFields::Field& f : fields.Fields()) {
        // Gives each field its own id scope, because ImGui identifies widgets by their labels
        // within the current scope.
        ImGui::PushID(f.name.c_str());
        ImGui::SetNextItemWidth(160);
        bool changed = false;
        // Limits such as 0 and 4 give a slider between them; equal limits, such as 0 and 0, give a
        // drag field without bounds.
        const bool ranged = f.min < f.max;
        switch (f.kind) {
        case DebugFields::Kind::Bool:
            if (f.getBool) {
                f.boolValue = f.getBool();
            }
            changed = ImGui::Checkbox(f.name.c_str(), &f.boolValue);
            break;
        case DebugFields::Kind::Enum: {
            const char* current =
                f.options.empty() ? "" : f.options[static_cast<std::size_t>(f.intValue)].c_str();
            if (ImGui::BeginCombo(f.name.c_str(), current)) {
                for (std::size_t i = 0; i < f.options.size(); ++i) {
                    bool selected = static_cast<int>(i) == f.intValue;
                    if (ImGui::Selectable(f.options[i].c_str(), selected)) {
                        f.intValue = static_cast<int>(i);
                        changed = true;
                    }
                }
                ImGui::EndCombo();
            }
            break;
        }
        case DebugFields::Kind::Int:
            changed = ranged ? ImGui::SliderInt(f.name.c_str(), &f.intValue, static_cast<int>(f.min),
                                                static_cast<int>(f.max))
                             : ImGui::DragInt(f.name.c_str(), &f.intValue);
            break;
        case DebugFields::Kind::Float:
            if (f.get) {
                f.floatValue = f.get();
            }
            changed = ranged ? ImGui::SliderFloat(f.name.c_str(), &f.floatValue, f.min, f.max, "%.2f")
                             : ImGui::DragFloat(f.name.c_str(), &f.floatValue, 0.05f);
            break;
        case DebugFields::Kind::Vector2D:
            // ImGui reads and writes consecutive floats from this address, so y must directly
            // follow x in the vector, and z must follow y for the three-part field below.
            changed = ImGui::DragFloat2(f.name.c_str(), &f.vectorValue.x, 0.05f);
            break;
        case DebugFields::Kind::Vector3D:
            changed = ImGui::DragFloat3(f.name.c_str(), &f.vectorValue.x, 0.05f);
            break;
        }
        if (changed) {
            fields.Changed(f);
        }
        ImGui::PopID();
    }
}

// Copies the finished frame into an image with its top row first. It has to run before the buffers
// are swapped, because the back buffer's contents are undefined afterwards.
PixelImage Window::ReadBackBuffer() const {
    PixelImage img;
    img.width = DrawableWidth();
    img.height = DrawableHeight();
    std::vector<std::uint8_t> rows(static_cast<size_t>(img.width) * img.height * 4);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    img.pixels.resize(rows.size());
    const size_t stride = static_cast<size_t>(img.width) * 4;
    for (int y = 0; y < img.height; ++y) {
        // OpenGL delivers the bottom row first, so the rows are reversed: at a height of 960,
        // output row 0 comes from source row 959.
        std::copy_n(&rows[static_cast<size_t>(img.height - 1 - y) * stride], stride, &img.pixels[y * stride]);
    }
    // The back buffer's alpha is whatever blending left; a picture of the screen is opaque.
    for (size_t i = 3; i < img.pixels.size(); i += 4) {
        img.pixels[i] = 255;
    }
    return img;
}

void Window::EndDraw() {
    if (!frameOpen_) {
        return;
    }
    painter_->EndFrame();
    if (devPanel_) {
        DrawDevPanel();
    }
    ImGui::Render();
    glViewport(0, 0, DrawableWidth(), DrawableHeight());
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    frameOpen_ = false;

    bool screenshotDue =
        !screenshotPath_.empty() && !screenshotTaken_ && app_.RealTime() + 1e-9 >= screenshotAt_;
    if (captureFrames_ || screenshotDue) {
        lastFrame_ = ReadBackBuffer();
    }
    if (screenshotDue) {
        screenshotTaken_ = true;
        if (WritePng(screenshotPath_, lastFrame_, screenshotError_)) {
            Log::Info("screenshot written to " + screenshotPath_);
        } else {
            Log::Error(screenshotError_);
        }
        app_.Quit();
    }
    SDL_GL_SwapWindow(window_);
    OnFramePresented.Invoke();

    ++fpsFrames_;
    std::uint64_t now = SDL_GetPerformanceCounter();
    double elapsed =
        static_cast<double>(now - fpsWindowStart_) / static_cast<double>(SDL_GetPerformanceFrequency());
    if (elapsed >= 0.5) {
        fps_ = static_cast<float>(fpsFrames_ / elapsed);
        fpsFrames_ = 0;
        fpsWindowStart_ = now;
    }
}

// Replaces any earlier request and rearms the capture. A path that is not empty also makes Pace()
// stop waiting for real time.
void Window::RequestScreenshot(std::string path, double atSeconds) {
    screenshotPath_ = std::move(path);
    screenshotAt_ = atSeconds;
    screenshotTaken_ = false;
    screenshotError_.clear();
}

// Returns how many fixed steps to run before the next drawn frame. Without real-time pacing, or
// with a screenshot requested, it is one step per frame with no wait, so the capture run goes as
// fast as the machine allows and no step goes undrawn.
int Window::Pace() {
    if (!options_.realTimePacing || !screenshotPath_.empty()) {
        return 1;
    }
    return pacer_.NextFrame();
}

} // namespace engine
