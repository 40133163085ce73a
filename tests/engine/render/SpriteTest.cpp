#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/render/Sprite.h"

using namespace engine;

namespace {

// Pixel rows count from the top; these tests name points from the bottom like the recipes.
float AlphaAt(const Sprite& s, int x, int yFromBottom) {
    // In a 32 pixel high sprite, 3 from the bottom reads row 28 and 0 reads the last row, 31.
    return s.GetPixel(x, s.Height() - 1 - yFromBottom).a;
}

TEST(SpriteTest, RecipesFillInsideAndLeaveOutsideClear) {
    struct Case {
        const char* name;
        SpriteRecipe recipe;
        Vector2Int inside, outside;
    };
    // Points are {x, y from the bottom}. Several pairs would fail on an upside-down shape: the
    // star is filled near its top tip (58 of 64) and clear between its lower points (4), and the
    // heart is clear in the notch at the top (60).
    const Case cases[] = {
        {"circle", SpriteRecipe::Circle(32), {16, 16}, {1, 1}},
        {"ring", SpriteRecipe::Ring(32, 6), {16, 3}, {16, 16}},
        {"rounded", SpriteRecipe::RoundedRect(40, 20, 8), {3, 10}, {0, 0}},
        {"triangle", SpriteRecipe::RegularPolygon(32, 3), {16, 20}, {2, 28}},
        {"star", SpriteRecipe::Star(64), {32, 58}, {32, 4}},
        {"check", SpriteRecipe::Check(64), {27, 18}, {50, 20}},
        {"cross", SpriteRecipe::Cross(64), {32, 32}, {32, 10}},
        {"arrow", SpriteRecipe::Arrow(64), {32, 10}, {10, 10}},
        {"heart", SpriteRecipe::Heart(64), {32, 30}, {32, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = RasteriseSprite(c.name, c.recipe);
        EXPECT_EQ(s->Width(), c.recipe.width);
        EXPECT_GT(AlphaAt(*s, c.inside.x, c.inside.y), 0.95f);
        EXPECT_LT(AlphaAt(*s, c.outside.x, c.outside.y), 0.05f);
    }
}

TEST(SpriteTest, BlobFadesFromMiddleToEdgeAndOutlinesColourTheRim) {
    auto blob = RasteriseSprite("blob", SpriteRecipe::Blob(64));
    // The samples lie 0, 16 and 30 pixels from the middle of a blob that reaches 32 pixels out.
    float middle = AlphaAt(*blob, 32, 32), half = AlphaAt(*blob, 48, 32), edge = AlphaAt(*blob, 62, 32);
    EXPECT_GT(middle, 0.95f);
    EXPECT_GT(middle, half);
    EXPECT_GT(half, edge);

    SpriteRecipe r = SpriteRecipe::Circle(32, Color::White());
    r.outline = Color::Black();
    r.outlineWidth = 3;
    auto outlined = RasteriseSprite("outlined", r);
    EXPECT_GT(outlined->GetPixel(16, 16).r, 0.95f);
    // Row 1 is inside the 3 pixel rim.
    EXPECT_LT(outlined->GetPixel(16, 1).r, 0.05f) << "the rim is the outline colour";

    SpriteRecipe cut = SpriteRecipe::Circle(32);
    ShapePrimitive hole;
    hole.center = {16, 16};
    hole.radius = 6;
    hole.subtract = true;
    cut.shapes.push_back(hole);
    EXPECT_LT(AlphaAt(*RasteriseSprite("cut", cut), 16, 16), 0.05f);
}

TEST(SpriteTest, RegistryHasBuiltInShapesAndReplacesByName) {
    App app;
    SpriteRegistry& reg = SpriteRegistry::Get();
    EXPECT_EQ(&reg, app.GetService<SpriteRegistry>());
    for (const char* name : {"white", "circle", "ring", "rounded", "star", "blob-shadow", "soft-dot"}) {
        EXPECT_NE(reg.Find(name), nullptr) << name;
    }
    EXPECT_EQ(reg.Find("nothing"), nullptr);
    const Sprite* first = reg.AddRecipe("coin", SpriteRecipe::Circle(16));
    const Sprite* second = reg.AddRecipe("coin", SpriteRecipe::Circle(24));
    // The old pointer is only compared as an address, never read, so the test does not rely on the
    // replaced sprite staying alive.
    EXPECT_NE(first, second);
    EXPECT_EQ(reg.Find("coin")->Width(), 24);
}

// A lazy sprite (a portrait) is made on its first look-up and only then; a maker that makes
// nothing is not asked again; and a sprite added under its name, before or after, wins.
TEST(SpriteTest, LazySpritesAreMadeOnceOnFirstLookUp) {
    App app;
    SpriteRegistry& reg = SpriteRegistry::Get();
    const size_t builtIn = reg.Count();
    int made = 0;
    reg.AddLazy("portrait", [&] {
        ++made;
        EXPECT_EQ(SpriteRegistry::Get().Find("portrait"), nullptr) << "a maker does not find itself";
        return RasteriseSprite("portrait", SpriteRecipe::Circle(20));
    });
    EXPECT_EQ(reg.Count(), builtIn + 1) << "counted before it is made";
    EXPECT_EQ(made, 0);
    const Sprite* first = reg.Find("portrait");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Width(), 20);
    EXPECT_EQ(reg.FindShared("portrait").get(), first);
    EXPECT_EQ(made, 1) << "made once, then kept";
    EXPECT_EQ(reg.Count(), builtIn + 1);

    int failed = 0;
    reg.AddLazy("nothing-to-draw", [&] {
        ++failed;
        return std::shared_ptr<Sprite>();
    });
    EXPECT_EQ(reg.FindShared("nothing-to-draw"), nullptr);
    EXPECT_EQ(reg.Find("nothing-to-draw"), nullptr);
    EXPECT_EQ(failed, 1) << "a maker that made nothing is not asked again";

    reg.AddLazy("replaced", [] { return RasteriseSprite("replaced", SpriteRecipe::Circle(8)); });
    reg.AddRecipe("replaced", SpriteRecipe::Circle(12));
    EXPECT_EQ(reg.Find("replaced")->Width(), 12) << "an added sprite replaces a lazy one";
    reg.AddLazy("replaced", [] { return RasteriseSprite("replaced", SpriteRecipe::Circle(16)); });
    EXPECT_EQ(reg.Find("replaced")->Width(), 16) << "and a lazy one replaces an added one";
}

} // namespace
