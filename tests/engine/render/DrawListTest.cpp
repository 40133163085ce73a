/*
 * Fills an app with renderers, decals and particles, gathers them with GatherDrawList() and looks
 * at the lists, so no window or GPU is needed. The tests cover what shares a batch, what is left
 * out, which list a thing lands in, and when a renderer gets a material of its own. The last one
 * installs a headless platform and checks that its services still answer.
 */
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/platform/Platform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Painter2DService.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

using namespace engine;

namespace {

class DrawListTest : public ::testing::Test {
protected:
    MeshRenderer& Soldier(const std::shared_ptr<Material>& material, const char* mesh = "capsule") {
        GameObject& go = app.CreateGameObject("soldier");
        return go.AddComponent<MeshRenderer>(Meshes::Get(mesh), material);
    }
    App app;
};

TEST_F(DrawListTest, SoldiersShareOneBatchWhateverTheirColour) {
    auto blue = Material::Create("blue", Color::Blue());
    auto red = Material::Create("red", Color::Red());
    for (int i = 0; i < 100; ++i) {
        Soldier(i % 2 ? blue : red);
    }
    // GetMaterial() gives this renderer its own copy, so the emission does not reach the other
    // blue soldiers. It must still join their batch: 100 from the loop and this one make 101.
    Soldier(blue).GetMaterial().SetFloat(Material::EMISSION, 1); // a hit flash on one of them
    Soldier(blue, "sphere");
    DrawList list = GatherDrawList(app);
    ASSERT_EQ(list.opaque.size(), 2u) << "one batch per mesh";
    EXPECT_EQ(list.opaque[0].instances.size(), 101u);
    // Soldier 0 has an even number and so is red; colour is carried by the instance and does not
    // split the batch.
    EXPECT_EQ(list.opaque[0].instances[0].color, Color::Red());
    EXPECT_EQ(list.opaque[0].instances[100].params.x, 1.0f) << "emission travels per instance";
    EXPECT_EQ(list.opaque[1].instances.size(), 1u);
}

TEST_F(DrawListTest, HiddenAndTransparentThingsGoWhereTheyBelong) {
    auto glass = Material::Create("glass", Color(1, 1, 1, 0.5f));
    glass->transparent = true;
    Soldier(glass);
    Soldier(Material::Create("off")).SetEnabled(false);
    Soldier(Material::Create("inactive")).GetGameObject().SetActive(false);
    app.CreateGameObject("shadow").AddComponent<Decal>();
    GameObject& fx = app.CreateGameObject("fx");
    auto& ps = fx.AddComponent<ParticleSystem>();
    ps.bursts = {{0, 3}};
    ps.Play();
    DrawList list = GatherDrawList(app);
    EXPECT_TRUE(list.opaque.empty());
    // The glass soldier and the decal. The disabled renderer and the inactive object appear in
    // neither list, and the decal comes first although it was created after the glass.
    ASSERT_EQ(list.transparent.size(), 2u);
    EXPECT_EQ(list.transparent[0].mesh, Meshes::Get("ground-quad").get()) << "decals first";
    EXPECT_EQ(list.particles.size(), 1u);
}

TEST_F(DrawListTest, InstanceMaterialIsACopyAndSharedOneIsNot) {
    auto shared = Material::Create("team", Color::Blue());
    MeshRenderer& a = Soldier(shared);
    MeshRenderer& b = Soldier(shared);
    // The first write through GetMaterial() lands on a copy, so the shared material stays blue and
    // b keeps pointing at it.
    a.GetMaterial().color = Color::White();
    EXPECT_TRUE(a.HasInstanceMaterial());
    EXPECT_EQ(shared->color, Color::Blue());
    EXPECT_EQ(b.GetSharedMaterial(), shared);
    GameObject& clone = app.Instantiate(a.GetGameObject());
    MeshRenderer* c = clone.GetComponent<MeshRenderer>();
    EXPECT_NE(c->GetSharedMaterial(), a.GetSharedMaterial()) << "a clone gets its own instance";
    EXPECT_EQ(c->GetSharedMaterial()->color, Color::White());
    auto flash = Material::Create("flash", Color::White(), false);
    // Setting a material replaces the private copy, and the renderer counts as sharing again.
    a.SetMaterial(flash);
    EXPECT_EQ(a.GetSharedMaterial(), flash);
    EXPECT_FALSE(a.HasInstanceMaterial());
}

TEST_F(DrawListTest, HeadlessPlatformAnswersWithoutDrawing) {
    PlatformOptions options;
    options.headless = true;
    Platform& platform = Platform::Install(app, options);
    EXPECT_TRUE(platform.IsHeadless());
    EXPECT_FALSE(platform.Pacer());
    EXPECT_TRUE(app.IsHeadless());
    EXPECT_TRUE(Renderer::Get().IsNull());
    EXPECT_TRUE(Painter2DService::Get().IsNull());
    // Text still has a size without drawing, which code that arranges text can rely on.
    EXPECT_GT(Painter2DService::Get().Painter().MeasureText("hello", 20).x, 0);
    GameObject& unit = app.CreateGameObject("unit");
    // The portrait has the requested size even though nothing renders into it.
    auto portrait = Renderer::Get().RenderPortrait(unit, "portrait", {.width = 40, .height = 30});
    EXPECT_EQ(portrait->Width(), 40);
    EXPECT_EQ(portrait->Height(), 30);
    int painted = 0;
    Painter2DService::Get().OnPaint.Subscribe([&](Painter2D&) { ++painted; });
    app.Step(true);
    EXPECT_EQ(painted, 0) << "nothing is drawn headless";
}

} // namespace
