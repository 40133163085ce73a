// Draws a small scene off-screen (SDL_VIDEODRIVER=offscreen, Mesa's software OpenGL) and
// compares it with the expected picture. Set LF_UPDATE_EXPECTED=1 to rewrite the picture
// after an intended change, then look at it before committing it.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/App.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Image.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Painter2DService.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/render/GraphicsDriverPin.h"

using namespace engine;

namespace {

// Points into the source tree, so rewriting a picture changes the checked-in file directly.
const std::string EXPECTED_DIR = std::string(LF_SOURCE_DIR) + "/tests/data/engine/render/";
// The recorded pictures and the pixel positions probed below depend on this size; changing it
// means recording the pictures again.
constexpr int WIDTH = 270, HEIGHT = 480;

// Shared ground for the drawing tests. A test calls OpenWindow first and skips if that returns
// false, then fills the App with objects, switches on frame capture and steps with drawing
// enabled. Pixels are read from the window's last frame.
class RenderTest : public ::testing::Test {
protected:
    // A fresh App with a hidden window; skips the test when this machine has no OpenGL.
    bool OpenWindow() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0); // unless the caller chose a driver
        app = std::make_unique<App>();
        WindowOptions options;
        options.width = WIDTH;
        options.height = HEIGHT;
        options.hidden = true;
        options.realTimePacing = false;
        options.signalHandlers = false;
        std::string error;
        window = Window::Open(*app, options, error);
        // The reason is kept for the caller, because GTEST_SKIP has to be issued in the test body
        // to leave the test.
        if (!window) {
            skipReason = "no OpenGL 3.3 context: " + error;
            return false;
        }
        // Comes after the open, when the driver libraries are loaded and can be found. A test that
        // opens a second window merely marks the same libraries again.
        rendertest::PinGraphicsDrivers();
        return true;
    }

    // The name serves both the object and its material. Within this fixture and those derived from
    // it, this method hides the engine's Mesh type, which would have to be written engine::Mesh.
    GameObject& Mesh(const char* name, const char* primitive, const Vector3& position, const Color& color,
                     const Vector3& scale = {1, 1, 1}) {
        GameObject& go = app->CreateGameObject(name);
        go.GetTransform().SetPosition(position);
        go.GetTransform().SetLocalScale(scale);
        go.AddComponent<MeshRenderer>(Meshes::Get(primitive), Material::Create(name, color));
        return go;
    }

    // Everything placed here ends up in scene.png, so any change to a position, colour or seed
    // calls for a new picture. Call it once for each App, since it also subscribes a painter
    // callback.
    void BuildScene() {
        GameObject& cam = app->CreateGameObject("camera");
        cam.SetTag(Camera::MAIN_CAMERA_TAG);
        auto& c = cam.AddComponent<Camera>();
        c.orthographic = false;
        c.fieldOfView = 50;
        c.backgroundColor = {0.55f, 0.78f, 0.95f, 1};
        cam.GetTransform().SetPosition({0, 6, -9});
        cam.GetTransform().LookAt({0, 0.5f, 1});

        GameObject& sun = app->CreateGameObject("sun");
        sun.AddComponent<DirectionalLight>();
        sun.GetTransform().SetEulerAngles({50, 30, 0});

        // Heights are chosen so that the shapes rest on the ground at y = 0. The capsule is 2 high
        // and centred at 1; the cylinder, also 2 high, is scaled by 0.5 to a height of 1 and
        // centred at 0.5.
        Mesh("ground", "plane", {0, 0, 2}, {0.45f, 0.72f, 0.38f}, {1.2f, 1, 1.6f});
        Mesh("box", "box", {-2.2f, 0.5f, 0}, {0.2f, 0.45f, 0.95f});
        Mesh("sphere", "sphere", {0, 0.6f, 0.5f}, {0.95f, 0.3f, 0.25f}, {1.2f, 1.2f, 1.2f});
        Mesh("capsule", "capsule", {2.2f, 1, 0}, {0.98f, 0.82f, 0.2f});
        Mesh("cylinder", "cylinder", {-1.2f, 0.5f, 3}, {0.6f, 0.35f, 0.85f}, {1, 0.5f, 1});
        Mesh("cone", "cone", {1.4f, 0.5f, 3}, {0.95f, 0.55f, 0.15f});
        GameObject& grey = Mesh("grey", "rounded-box", {0, 0.4f, 5}, {0.1f, 0.8f, 0.3f}, {1.6f, 0.8f, 0.8f});
        // The base colour is a strong green, so the picture would visibly change if the greyscale
        // flag were lost.
        grey.GetComponent<MeshRenderer>()->GetMaterial().greyscale = true;

        // The decals lie on the ground right below the sphere and the capsule, sharing their x and
        // z.
        for (Vector3 at : {Vector3(0, 0, 0.5f), Vector3(2.2f, 0, 0)}) {
            GameObject& shadow = app->CreateGameObject("shadow");
            shadow.GetTransform().SetPosition(at);
            auto& decal = shadow.AddComponent<Decal>();
            decal.size = {2.4f, 2.4f};
            decal.color = {0, 0, 0, 0.5f};
        }

        GameObject& fx = app->CreateGameObject("burst");
        fx.GetTransform().SetPosition({0, 1.6f, 0.5f});
        auto& ps = fx.AddComponent<ParticleSystem>();
        ps.playOnAwake = false;
        // A fixed non-zero seed gives the same 40 particles in every run; with 0 they would come
        // from a shared random sequence and the picture could not be compared.
        ps.randomSeed = 1234;
        ps.bursts = {{0, 40}};
        ps.startSpeed = {2, 3};
        ps.startSize = {0.25f, 0.4f};
        // The shortest lifetime, 1.5 s, outlasts the half second that Render plays, so the whole
        // burst is still in the picture.
        ps.startLifetime = {1.5f, 2};
        ps.startColor = {Color(1, 0.9f, 0.3f, 1), Color(1, 0.5f, 0.1f, 1)};
        ps.gravityModifier = 0.3f;
        ps.Play();

        const Sprite* star = SpriteRegistry::Get().Find("star");
        // The callback runs during later steps, after this method has returned, so it captures the
        // sprite pointer by value.
        Painter2DService::Get().OnPaint.Subscribe([star](Painter2D& p) {
            float w = static_cast<float>(Screen::Width());
            p.FillRect({10, 10, w - 20, 120}, {0.1f, 0.12f, 0.2f, 0.85f}, 18);
            p.DrawSprite({20, 30, 80, 80}, star, {1, 0.85f, 0.2f, 1});
            // The dark bar goes first at full width and the green one covers its left part. With a
            // width of 270 the bar is 140 wide, so 60 % ends at x = 110 + 84 = 194.
            p.DrawSprite({110, 80, w - 130, 22}, nullptr, {0.25f, 0.25f, 0.3f, 1});
            ImageFill bar;
            bar.method = ImageFill::Method::Horizontal;
            bar.amount = 0.6f;
            p.DrawSprite({110, 80, w - 130, 22}, nullptr, {0.3f, 0.85f, 0.35f, 1}, bar);
            ImageFill radial;
            radial.method = ImageFill::Method::Radial360;
            // Origin 2 starts the sweep at the top; 0.6 of a full turn is 216 degrees.
            radial.origin = 2;
            radial.amount = 0.6f;
            p.DrawSprite({w - 70, 24, 44, 44}, SpriteRegistry::Get().Find("circle"), {0.95f, 0.4f, 0.3f, 1},
                         radial);
            p.DrawText({110, 24, w - 190, 50}, "Lanefront", 22, Color::White(), TextAlign::MiddleLeft, false);
            p.DrawText({0, static_cast<float>(Screen::Height()) - 60, w, 50}, "LEVEL 3", 36, Color::White(),
                       TextAlign::MiddleCenter, false);
        });
    }

    // Runs half a second of play and returns the last drawn frame.
    PixelImage Render() {
        BuildScene();
        // Has to be on before the drawn step, or there is no frame to return.
        window->SetCaptureFrames(true);
        // These 29 steps advance the game without drawing; the thirtieth draws. The result is
        // returned by value, so it stays valid after the App is gone.
        for (int i = 0; i < 29; ++i) {
            app->Step(false);
        }
        app->Step(true);
        return window->LastFrame();
    }

    // Also runs after a skipped test, when app is set but window is null.
    void TearDown() override { app.reset(); }

    std::unique_ptr<App> app;
    // Set by the opening methods and not deleted by the fixture. Treat it as invalid once app has
    // been reset, until a window is opened again.
    Window* window = nullptr;
    std::string skipReason;
};

// Compares a frame with a checked-in picture (LF_UPDATE_EXPECTED=1, or a missing picture, writes
// it instead). A frame that differs beyond the tolerance is written next to the temporary files
// for a look.
void ExpectMatchesPicture(const PixelImage& frame, const std::string& name) {
    const std::string expectedPath = EXPECTED_DIR + name;
    const char* update = std::getenv("LF_UPDATE_EXPECTED");
    std::string error;
    if ((update && std::string(update) == "1") || !std::filesystem::exists(expectedPath)) {
        ASSERT_TRUE(WritePng(expectedPath, frame, error)) << error;
        GTEST_SKIP() << "wrote the expected picture " << expectedPath << "; look at it and commit it";
    }
    PixelImage expected;
    ASSERT_TRUE(ReadPng(expectedPath, expected, error)) << error;
    ImageDifference d = CompareImages(frame, expected, 24);
    ASSERT_TRUE(d.sameSize) << expectedPath << " is " << expected.width << "x" << expected.height
                            << ", the frame " << frame.width << "x" << frame.height;
    // Another driver version or rasteriser may round a few edge pixels differently: a few stray
    // pixels and a small mean drift pass, anything more is a changed picture.
    if (d.pixelsOver < frame.width * frame.height / 500 && d.meanDelta < 1.0) {
        return;
    }
    std::string actualPath = std::filesystem::temp_directory_path().string() + "/lanefront-actual-" + name;
    WritePng(actualPath, frame, error);
    ADD_FAILURE() << "the frame differs from " << expectedPath << " (" << d.pixelsOver
                  << " pixels over, largest channel delta " << d.maxChannelDelta << ", mean delta "
                  << d.meanDelta << "); it was written to " << actualPath;
}

TEST_F(RenderTest, SceneMatchesExpectedPicture) {
    if (!OpenWindow()) {
        GTEST_SKIP() << skipReason;
    }
    PixelImage frame = Render();
    ASSERT_EQ(frame.width, WIDTH);
    ASSERT_EQ(frame.height, HEIGHT);
    ExpectMatchesPicture(frame, "scene.png");
}

TEST_F(RenderTest, SameSceneTwiceGivesSamePixels) {
    if (!OpenWindow()) {
        GTEST_SKIP() << skipReason;
    }
    PixelImage first = Render();
    // The old App has to go before the new one is made. OpenWindow assigns a new App to the
    // pointer, which on its own would construct the second while the first still exists.
    app.reset();
    // An assertion and not a skip: the first window opened, so a failure now is a real one.
    ASSERT_TRUE(OpenWindow()) << skipReason;
    PixelImage second = Render();
    // With a tolerance of 0 a single differing channel level counts, so anything random or tied to
    // the clock in the scene shows up here.
    ImageDifference d = CompareImages(first, second, 0);
    ASSERT_TRUE(d.sameSize);
    EXPECT_EQ(d.maxChannelDelta, 0);
}

// Colour of a pixel of the frame, counted from the bottom-left like painter coordinates.
Color PixelAt(const PixelImage& img, int x, int yFromBottom) {
    // Rows are stored from the top with four bytes per pixel, so the row is flipped. For (10, 10)
    // in a 270 by 480 frame this is row 469 and byte (469 * 270 + 10) * 4 = 506560. Nothing is
    // range-checked: x must stay below the width and yFromBottom below the height.
    const std::uint8_t* p =
        &img.pixels[(static_cast<size_t>(img.height - 1 - yFromBottom) * img.width + x) * 4];
    // The stored alpha is ignored and reported as 1.
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
}

// A gap of 0.05 is about 12 of 255 levels per channel, enough to absorb rounding while telling the
// test colours apart. Alpha is not compared.
bool IsNear(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) < 0.05f && std::abs(a.g - b.g) < 0.05f && std::abs(a.b - b.b) < 0.05f;
}

TEST_F(RenderTest, PainterUsesBottomLeftPixelsAndFillsBars) {
    if (!OpenWindow()) {
        GTEST_SKIP() << skipReason;
    }
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, black{0, 0, 0, 1}, white{1, 1, 1, 1};
    // With no meshes in the scene, each pixel the painter leaves alone is black.
    app->CreateGameObject("camera").AddComponent<Camera>().backgroundColor = black;
    // The colours are captured by reference, so the steps that paint must happen while this test
    // body is running.
    Painter2DService::Get().OnPaint.Subscribe([&](Painter2D& p) {
        p.FillRect({0, 0, 40, 40}, red);
        // The values are method, origin, amount and clockwise. The bar spans x 100 to 200, so 60 %
        // ends at 160, and the checks probe 157 and 163.
        ImageFill horizontal{ImageFill::Method::Horizontal, 0, 0.6f, true};
        p.DrawSprite({100, 100, 100, 20}, nullptr, green, horizontal);
        // The rectangle spans y 200 to 300, so its top quarter begins at 275, between the probes
        // at 270 and 290.
        ImageFill vertical{ImageFill::Method::Vertical, 1, 0.25f, true}; // from the top
        p.DrawSprite({100, 200, 20, 100}, nullptr, white, vertical);
        // The centre is (150, 400), so the filled quarter is where x is above 150 and y above 400.
        // The three probes fall into three different quadrants.
        ImageFill radial{ImageFill::Method::Radial360, 2, 0.25f, true}; // a quarter, clockwise from the top
        p.DrawSprite({100, 350, 100, 100}, nullptr, white, radial);
        // The last argument turns on greyscale. Pure red keeps just the red luminance weight,
        // hence the 0.299 in each channel below.
        p.DrawSprite({200, 0, 40, 40}, SpriteRegistry::Get().Find("white"), red, {}, true);
        // The fill is 100 wide but the clip ends at x = 50, so the probe at 25 is green and the
        // one at 75 stays black. Each push needs its pop, or the clip would affect later drawing.
        p.PushClipRect({0, 400, 50, 50});
        p.FillRect({0, 400, 100, 50}, green);
        p.PopClipRect();
    });
    window->SetCaptureFrames(true);
    app->Step(true);
    const PixelImage& f = window->LastFrame();
    EXPECT_TRUE(IsNear(PixelAt(f, 10, 10), red)) << "origin bottom-left";
    // The same distance from the top edge is still background, which rules out a flipped y axis.
    EXPECT_TRUE(IsNear(PixelAt(f, 10, HEIGHT - 10), black));
    EXPECT_TRUE(IsNear(PixelAt(f, 157, 110), green)) << "inside 60 %";
    EXPECT_TRUE(IsNear(PixelAt(f, 163, 110), black)) << "beyond 60 %";
    EXPECT_TRUE(IsNear(PixelAt(f, 110, 290), white)) << "the top quarter";
    EXPECT_TRUE(IsNear(PixelAt(f, 110, 270), black));
    EXPECT_TRUE(IsNear(PixelAt(f, 160, 420), white)) << "top-right quadrant";
    EXPECT_TRUE(IsNear(PixelAt(f, 140, 420), black)) << "top-left quadrant is not filled";
    EXPECT_TRUE(IsNear(PixelAt(f, 160, 380), black)) << "bottom-right quadrant is not filled";
    EXPECT_TRUE(IsNear(PixelAt(f, 220, 20), {0.299f, 0.299f, 0.299f, 1})) << "greyscale sprite";
    EXPECT_TRUE(IsNear(PixelAt(f, 25, 425), green));
    EXPECT_TRUE(IsNear(PixelAt(f, 75, 425), black)) << "clipped";
}

TEST_F(RenderTest, DeveloperPanelDrawsOverTheFrameWhenShown) {
    if (!OpenWindow()) {
        GTEST_SKIP() << skipReason;
    }
    // A white background without objects means that a changed pixel can come from the panel alone.
    app->CreateGameObject("camera").AddComponent<Camera>().backgroundColor = {1, 1, 1, 1};
    window->SetCaptureFrames(true);
    app->Step(true);
    // Kept as a colour value, so the frames drawn next cannot alter it.
    Color before = PixelAt(window->LastFrame(), 30, HEIGHT - 30);
    // The key takes effect at once: visibility is checked before another step runs.
    Input::Get().PressKey("F1");
    EXPECT_TRUE(window->IsDevPanelVisible());
    for (int i = 0; i < 3; ++i) { // a new auto-sized ImGui window stays hidden while it measures itself
        app->Step(true);
    }
    Color after = PixelAt(window->LastFrame(), 30, HEIGHT - 30);
    EXPECT_TRUE(IsNear(before, {1, 1, 1, 1}));
    EXPECT_FALSE(IsNear(after, {1, 1, 1, 1})) << "the panel sits in the top-left corner";
}

TEST_F(RenderTest, WindowEventsBecomePointerEventsKeysAndQuit) {
    if (!OpenWindow()) {
        GTEST_SKIP() << skipReason;
    }
    std::vector<PointerEvent> seen;
    // Copies the pointer events out during Update, while the step that delivers them is running,
    // so the test can inspect them afterwards.
    struct Reader : Component {
        LF_COMPONENT(Reader)
    public:
        std::vector<PointerEvent>* seen = nullptr;
        void Update() override {
            for (const PointerEvent& e : Input::Get().Pointers().Events()) {
                seen->push_back(e);
            }
        }
    };
    // The component writes into a vector local to this test, so no step may run after the body
    // ends.
    app->CreateGameObject("reader").AddComponent<Reader>().seen = &seen;
    int taps = 0, escapes = 0;
    Input::Get().PrimaryAction().OnPerformed.Subscribe([&](Vector2) { ++taps; });
    Input::Get().BindKey("Escape", [&] { ++escapes; });

    // Zero-initialising leaves the fields that are not set below with defined values. SDL copies
    // the event into its queue, so the local variable need not live on.
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 20; // from the top of the window
    SDL_PushEvent(&e);
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 77;
    // SDL gives finger positions as fractions of the window measured from the top. A y of 0.25
    // therefore becomes 0.75 of the height from the bottom, which is 360, and x becomes 135.
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.25f;
    SDL_PushEvent(&f);
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&k);
    // One step has to handle all three queued events.
    app->Step();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].pointerId, 0);
    // The y axis is flipped on the way in: 20 from the top becomes 460 from the bottom.
    EXPECT_EQ(seen[0].position, Vector2(10, HEIGHT - 20));
    // The SDL finger id 77 is mapped to a small index, and 0 is taken by the mouse.
    EXPECT_EQ(seen[1].pointerId, 1) << "fingers count from 1";
    EXPECT_EQ(seen[1].position, Vector2(WIDTH * 0.5f, HEIGHT * 0.75f));
    // The mouse press and the finger press each trigger the primary action.
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(escapes, 1);

    SDL_Event q{};
    q.type = SDL_QUIT;
    SDL_PushEvent(&q);
    // Quitting is reported through a flag and the step returns normally, so the caller decides
    // when to stop.
    app->Step();
    EXPECT_TRUE(app->QuitRequested());
}

TEST_F(RenderTest, TextIsMeasuredWithTheRealFontAndWraps) {
    if (!OpenWindow()) {
        GTEST_SKIP() << skipReason;
    }
    Painter2D& p = Painter2DService::Get().Painter();
    // Makes sure that a real painter answers the measurements below.
    ASSERT_FALSE(Painter2DService::Get().IsNull());
    // The bounds are loose on purpose: they catch a missing font or a wrong scale without fixing
    // exact glyph widths.
    Vector2 one = p.MeasureText("LEVEL 10", 36);
    EXPECT_GT(one.x, 100);
    EXPECT_LT(one.x, 200);
    EXPECT_FLOAT_EQ(one.y, 36);
    EXPECT_NEAR(p.MeasureText("LEVEL 10", 72).x, one.x * 2, one.x * 0.1f) << "sizes scale";
    // The last argument is the wrap width. At size 24 the six words need at least three lines
    // within 100 pixels, hence a height of 72 or more.
    Vector2 wrapped = p.MeasureText("one two three four five six", 24, 100);
    EXPECT_LE(wrapped.x, 100);
    EXPECT_GE(wrapped.y, 24 * 3);
    // An explicit line break counts without a wrap width: two lines of 24 make 48.
    EXPECT_FLOAT_EQ(p.MeasureText("a\nb", 24).y, 48);
}

TEST_F(RenderTest, DrawCallsDoNotGrowWithSoldiers) {
    if (!OpenWindow()) {
        GTEST_SKIP() << skipReason;
    }
    app->CreateGameObject("camera").AddComponent<Camera>().orthographicSize = 20;
    // All soldiers share this one material and the shared capsule and sphere meshes, which is what
    // lets their instances be drawn together. A material for each soldier would defeat the test.
    auto team = Material::Create("team", {0.2f, 0.4f, 1, 1});
    auto spawn = [&](int n) {
        for (int i = 0; i < n; ++i) {
            GameObject& s = app->CreateGameObject("soldier");
            // Fills rows of 20, one unit apart: i = 0 lands at (-10, -5) and i = 198 at (8, 4).
            // Each call starts at 0 again, so the second batch overlaps the first soldier, which
            // does not matter for counting.
            s.GetTransform().SetPosition(
                {static_cast<float>(i % 20) - 10, static_cast<float>(i / 20) - 5, 10});
            s.AddComponent<MeshRenderer>(Meshes::Get("capsule"), team);
            GameObject& head = app->CreateGameObject("head", &s.GetTransform());
            head.AddComponent<MeshRenderer>(Meshes::Get("sphere"), team);
        }
    };
    spawn(1);
    app->Step(true);
    // Copied before the next step, since the renderer reports the latest frame.
    RenderStats few = window->Renderer().LastStats();
    spawn(199);
    app->Step(true);
    RenderStats many = window->Renderer().LastStats();
    EXPECT_EQ(many.drawCalls, few.drawCalls);
    // 200 soldiers with a body and a head each make 400 instances, so the equal draw call count
    // does not come from objects being left out.
    EXPECT_EQ(many.instances, 400);
}

TEST_F(RenderTest, PortraitShowsTheObjectOnAClearBackground) {
    if (!OpenWindow()) {
        GTEST_SKIP() << skipReason;
    }
    GameObject& unit = app->CreateGameObject("unit");
    unit.GetTransform().SetPosition({50, 0, 0}); // far from anything else: framing follows the object
    unit.AddComponent<MeshRenderer>(Meshes::Get("capsule"), Material::Create("body", {1, 0, 0, 1}, false));
    // The green box stays at the origin, 50 units away. Any green in the middle pixel would mean
    // that the portrait took in more than the requested object.
    GameObject& other = app->CreateGameObject("other");
    other.AddComponent<MeshRenderer>(Meshes::Get("box"), Material::Create("other", {0, 1, 0, 1}, false));
    // No camera exists in this scene, so the portrait has to bring its own view.
    auto sprite = Renderer::Get().RenderPortrait(unit, "portrait", {.width = 64, .height = 64});
    ASSERT_EQ(sprite->Width(), 64);
    Color middle = sprite->GetPixel(32, 32);
    EXPECT_GT(middle.r, 0.9f);
    EXPECT_LT(middle.g, 0.1f);
    EXPECT_GT(middle.a, 0.9f);
    EXPECT_LT(sprite->GetPixel(1, 1).a, 0.1f) << "a capsule leaves the corners clear";
    // Rows 6 and 57 of 64 both lie six pixels in from their edge, so together they check the size
    // and the vertical centring of the capsule.
    EXPECT_GT(sprite->GetPixel(32, 6).a, 0.9f) << "framed to fill the height";
    EXPECT_GT(sprite->GetPixel(32, 57).a, 0.9f);
}

// A portrait is asked for by whichever screen first shows it: a battle with its sun or a menu
// without one. It looks the same either way.
TEST_F(RenderTest, PortraitIsNotLitByTheScenesLight) {
    if (!OpenWindow()) {
        GTEST_SKIP() << skipReason;
    }
    GameObject& unit = app->CreateGameObject("unit");
    unit.AddComponent<MeshRenderer>(Meshes::Get("sphere"),
                                    Material::Create("lit body", {0.2f, 0.4f, 0.9f, 1}));
    auto dark = Renderer::Get().RenderPortrait(unit, "without a sun", {.width = 48, .height = 48});
    GameObject& sun = app->CreateGameObject("sun");
    auto& light = sun.AddComponent<DirectionalLight>();
    light.color = {1, 0.6f, 0.2f, 1};
    light.intensity = 1.5f;
    sun.GetTransform().SetEulerAngles({20, 80, 0});
    auto sunny = Renderer::Get().RenderPortrait(unit, "under a sun", {.width = 48, .height = 48});
    EXPECT_EQ(sunny->Pixels(), dark->Pixels());
}

// [SECTION] the same kind of picture through the real UI: canvases, images, texts, a button
// and a canvas group, over an orthographic 3-D scene.

class UiRenderTest : public RenderTest {
protected:
    // The window and every service play installs, the UI painter included.
    bool InstallPlatform() {
        // As in OpenWindow, a driver chosen by the caller is kept, and this has to happen before
        // the window is created.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        app = std::make_unique<App>();
        PlatformOptions options;
        options.headless = false;
        options.window.width = WIDTH;
        options.window.height = HEIGHT;
        options.window.hidden = true;
        options.window.realTimePacing = false;
        options.window.signalHandlers = false;
        // Installing reports failure by throwing, unlike Window::Open, so the exception text
        // becomes the skip reason.
        try {
            window = Platform::Install(*app, options).GetWindow();
        } catch (const std::exception& e) {
            skipReason = e.what();
            return false;
        }
        rendertest::PinGraphicsDrivers();
        return true;
    }

    // A box whose lower-left corner sits at (x, y) screen pixels (the canvas scale is 1).
    RectTransform& Box(RectTransform& parent, const char* name, const Rect& r) {
        RectTransform& rt = CreateUiObject(*app, name, &parent);
        // With both anchors and the pivot in the lower-left corner, the size delta is the plain
        // size and the anchored position the plain offset from the parent's corner. A box inside
        // another box therefore takes coordinates relative to that parent.
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetPivot({0, 0});
        rt.SetSizeDelta({r.width, r.height});
        rt.SetAnchoredPosition({r.x, r.y});
        return rt;
    }
    Image& ImageBox(RectTransform& parent, const char* name, const Rect& r, const Color& color) {
        Image& image = Box(parent, name, r).GetGameObject().AddComponent<Image>();
        image.color = color;
        return image;
    }
    Text& Label(RectTransform& parent, const char* name, const Rect& r, const char* text, float size) {
        Text& t = Box(parent, name, r).GetGameObject().AddComponent<Text>();
        t.text = text;
        t.fontSize = size;
        t.alignment = TextAlign::MiddleCenter;
        t.wrap = false;
        return t;
    }

    // These colours and rectangles are used both to build the scene and to work out which pixels
    // to probe, so the two stay in step.
    static constexpr Color PANEL{0.1f, 0.12f, 0.2f, 1};
    static constexpr Color BAR_BACK{0.25f, 0.25f, 0.3f, 1};
    static constexpr Color BAR{0.3f, 0.85f, 0.35f, 1};
    static constexpr Rect BAR_RECT{100, 100, 150, 20};
    // Lies on the panel but clear of the star, bar and button, so the half-transparent badge
    // blends with the panel colour alone.
    static constexpr Rect BADGE_RECT{20, 20, 60, 28};

    // Both pointers are set by BuildUiScene so that a test can change the widgets after the first
    // frame. They refer to components of the current App and must not be used once it is reset.
    Image* bar = nullptr;
    CanvasGroup* badgeGroup = nullptr;

    void BuildUiScene() {
        GameObject& cam = app->CreateGameObject("camera");
        cam.SetTag(Camera::MAIN_CAMERA_TAG);
        auto& c = cam.AddComponent<Camera>();
        c.orthographic = true;
        c.orthographicSize = 4;
        c.backgroundColor = {0.55f, 0.78f, 0.95f, 1};
        cam.GetTransform().SetPosition({0, 8, -8});
        cam.GetTransform().LookAt({0, 0, 0});

        GameObject& sun = app->CreateGameObject("sun");
        sun.AddComponent<DirectionalLight>();
        sun.GetTransform().SetEulerAngles({50, 30, 0});

        Mesh("ground", "plane", {0, 0, 0}, {0.45f, 0.72f, 0.38f});
        Mesh("box", "box", {-1.3f, 0.5f, 0.5f}, {0.2f, 0.45f, 0.95f});
        Mesh("sphere", "sphere", {0, 0.6f, 1.5f}, {0.95f, 0.3f, 0.25f}, {1.2f, 1.2f, 1.2f});
        Mesh("capsule", "capsule", {1.35f, 1, 0.5f}, {0.98f, 0.82f, 0.2f});

        GameObject& fx = app->CreateGameObject("burst");
        fx.GetTransform().SetPosition({0, 1.8f, 1.5f});
        auto& ps = fx.AddComponent<ParticleSystem>();
        ps.playOnAwake = false;
        // Fixed for the same reason as in the first scene: a recorded picture needs repeatable
        // particles.
        ps.randomSeed = 99;
        ps.bursts = {{0, 30}};
        ps.startSpeed = {1.5f, 2.5f};
        ps.startSize = {0.2f, 0.35f};
        ps.startLifetime = {1.5f, 2};
        ps.startColor = {Color(1, 0.9f, 0.3f, 1), Color(1, 0.5f, 0.1f, 1)};
        ps.Play();

        RectTransform& canvas = CreateUiObject(*app, "canvas");
        canvas.GetGameObject().AddComponent<Canvas>();
        // Creation order matters among the canvas children, because later ones are drawn over
        // earlier ones. The panel comes first, and the bar follows its background.
        RectTransform& panelRect = Box(canvas, "panel", {10, 10, 250, 130});
        Image& panel = panelRect.GetGameObject().AddComponent<Image>();
        panel.color = PANEL;
        panel.cornerRadius = 14;
        Image& star = ImageBox(canvas, "star", {20, 60, 70, 70}, {1, 0.85f, 0.2f, 1});
        star.sprite = SpriteRegistry::Get().Find("star");
        ImageBox(canvas, "barBack", BAR_RECT, BAR_BACK);
        bar = &ImageBox(canvas, "bar", BAR_RECT, BAR);
        bar->fillMethod = ImageFill::Method::Horizontal;
        // The pixel test below repeats this 0.6 when it works out where the fill ends; change both
        // together.
        bar->fillAmount = 0.6f;
        Image& buttonImage = ImageBox(canvas, "button", {100, 30, 150, 50}, {0.9f, 0.3f, 0.25f, 1});
        buttonImage.cornerRadius = 10;
        Button& button = buttonImage.GetGameObject().AddComponent<Button>();
        button.targetGraphic = &buttonImage;
        // The parent is the button, so this rectangle starts at the button's corner and covers it
        // completely.
        Label(*buttonImage.GetRectTransform(), "label", {0, 0, 150, 50}, "PLAY", 26);
        Image& badge = ImageBox(canvas, "badge", BADGE_RECT, Color::White());
        badgeGroup = &badge.GetGameObject().AddComponent<CanvasGroup>();
        // The group fades the white badge from outside; the image's own colour stays opaque.
        badgeGroup->alpha = 0.5f;
        Label(canvas, "title", {0, 420, static_cast<float>(WIDTH), 50}, "LEVEL 3", 36);
    }

    // Half a second of play; the last frame drawn.
    PixelImage RenderUi() {
        BuildUiScene();
        window->SetCaptureFrames(true);
        // 29 steps without drawing and one with it, as in Render, so the particles have moved by
        // the time the frame is taken.
        for (int i = 0; i < 29; ++i) {
            app->Step(false);
        }
        app->Step(true);
        return window->LastFrame();
    }
};

TEST_F(UiRenderTest, UiOverOrthographicSceneMatchesExpectedPicture) {
    if (!InstallPlatform()) {
        GTEST_SKIP() << skipReason;
    }
    PixelImage frame = RenderUi();
    ASSERT_EQ(frame.width, WIDTH);
    ASSERT_EQ(frame.height, HEIGHT);
    ExpectMatchesPicture(frame, "ui_scene.png");
}

TEST_F(UiRenderTest, SameUiSceneTwiceGivesSamePixels) {
    if (!InstallPlatform()) {
        GTEST_SKIP() << skipReason;
    }
    PixelImage first = RenderUi();
    // Needed before InstallPlatform for the same reason as with OpenWindow: two Apps must not
    // exist side by side.
    app.reset();
    ASSERT_TRUE(InstallPlatform()) << skipReason;
    PixelImage second = RenderUi();
    ImageDifference d = CompareImages(first, second, 0);
    ASSERT_TRUE(d.sameSize);
    EXPECT_EQ(d.maxChannelDelta, 0);
}

TEST_F(UiRenderTest, FillAmountAndGroupAlphaReachTheDrawnFrame) {
    if (!InstallPlatform()) {
        GTEST_SKIP() << skipReason;
    }
    PixelImage frame = RenderUi();
    // The middle of the bar, y = 110.
    const int barY = static_cast<int>(BAR_RECT.y + BAR_RECT.height / 2);
    const int fillEnd = static_cast<int>(BAR_RECT.x + BAR_RECT.width * 0.6f); // x = 190
    // The probes sit five pixels to either side of the fill's end, at x = 185 and 195, clear of
    // any blending at the edge itself.
    EXPECT_TRUE(IsNear(PixelAt(frame, fillEnd - 5, barY), BAR)) << "inside 60 %";
    EXPECT_TRUE(IsNear(PixelAt(frame, fillEnd + 5, barY), BAR_BACK)) << "beyond 60 %";
    // White at alpha 0.5 over the panel gives 0.5 + 0.5 * 0.1 = 0.55 for red, 0.56 for green and
    // 0.6 for blue.
    const Color half{0.5f + 0.5f * PANEL.r, 0.5f + 0.5f * PANEL.g, 0.5f + 0.5f * PANEL.b, 1};
    const int badgeX = static_cast<int>(BADGE_RECT.x + BADGE_RECT.width / 2);
    const int badgeY = static_cast<int>(BADGE_RECT.y + BADGE_RECT.height / 2);
    EXPECT_TRUE(IsNear(PixelAt(frame, badgeX, badgeY), half)) << "white at half alpha over the panel";

    // Changing them changes the next frame.
    bar->fillAmount = 0.2f;
    badgeGroup->alpha = 1;
    // Capture is still on from RenderUi, so one drawn step is enough to refresh the last frame.
    app->Step(true);
    const PixelImage& next = window->LastFrame();
    // At 20 % the fill ends at x = 130, so the probe at 185, green before, now shows the
    // background of the bar.
    EXPECT_TRUE(IsNear(PixelAt(next, fillEnd - 5, barY), BAR_BACK)) << "now beyond 20 %";
    EXPECT_TRUE(IsNear(PixelAt(next, badgeX, badgeY), Color::White()));
}

} // namespace
