#pragma once
// Sprites: small RGBA images for the screen UI, particles and decals. The game has no
// third-party art: sprites are rasterised from shape recipes (SpriteRecipe) or rendered from a
// 3-D object (Renderer::RenderPortrait). Pixels live on the CPU; the window's backend uploads
// them to the GPU when first drawn (again after Touch()). A recipe's pixels are rasterised when
// first read, so a run that draws nothing never pays for them.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/App.h"
#include "engine/math/Math.h"

namespace engine {

class Sprite {
public:
    Sprite(std::string name, int width, int height);
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    const std::string& Name() const { return name_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Rows from the top, 4 bytes per pixel (straight, not premultiplied, alpha).
    const std::vector<std::uint8_t>& Pixels() const {
        Fill();
        return pixels_;
    }
    std::vector<std::uint8_t>& MutablePixels() {
        Fill();
        return pixels_;
    }
    Color GetPixel(int x, int y) const; // y from the top
    void SetPixel(int x, int y, const Color& c);
    // Marks the pixels as changed so that GPU copies are refreshed.
    void Touch() { ++version_; }

    std::uint64_t Id() const { return id_; }
    std::uint64_t Version() const { return version_; }

    // Leaves the pixels to `fill`, run on the first read of them (they start clear).
    void FillLater(std::function<void(Sprite&)> fill) { pendingFill_ = std::move(fill); }

private:
    void Fill() const {
        if (pendingFill_) {
            auto fill = std::move(pendingFill_);
            pendingFill_ = nullptr;
            fill(const_cast<Sprite&>(*this));
        }
    }

    std::string name_;
    int width_, height_;
    std::vector<std::uint8_t> pixels_;
    mutable std::function<void(Sprite&)> pendingFill_;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
};

// One shape of a recipe, in the sprite's pixels (origin bottom-left, y up).
struct ShapePrimitive {
    enum class Kind { Circle, RoundedRect, Ring, Polygon, Segment };
    Kind kind = Kind::Circle;
    Vector2 center{0, 0};
    Vector2 halfSize{0, 0}; // RoundedRect
    float radius = 0;       // Circle, Ring (middle of the band); RoundedRect corners; Segment half thickness
    float thickness = 0;    // Ring band width
    std::vector<Vector2> points; // Polygon (any winding, simple), Segment (a polyline)
    bool subtract = false;       // cut this shape out of the ones before it
};

// A recipe: the union of its shapes, filled with a colour (or a vertical gradient), with an
// optional outline; `softness` blurs the edge (a blob shadow, a glowing dot).
struct SpriteRecipe {
    int width = 64, height = 64;
    std::vector<ShapePrimitive> shapes;
    Color fill = Color::White();
    Color fillBottom = Color::White(); // with `gradient`: the colour at the bottom row
    bool gradient = false;
    Color outline{0, 0, 0, 0};
    float outlineWidth = 0; // pixels, inside the shape's edge
    float softness = 1;     // pixels of edge ramp (1: plain anti-aliasing)
    // Alpha follows the distance from the edge all the way to the middle (a soft blob).
    bool radialFalloff = false;

    // Shorthands for the shapes the game uses; sizes in pixels.
    static SpriteRecipe Circle(int size, const Color& fill = Color::White());
    static SpriteRecipe RoundedRect(int width, int height, float cornerRadius,
                                    const Color& fill = Color::White());
    static SpriteRecipe Ring(int size, float thickness, const Color& fill = Color::White());
    static SpriteRecipe RegularPolygon(int size, int sides, float rotationDegrees = 0,
                                       const Color& fill = Color::White());
    static SpriteRecipe Star(int size, int points = 5, float innerRatio = 0.45f,
                             const Color& fill = Color::White());
    static SpriteRecipe Check(int size, const Color& fill = Color::White());
    static SpriteRecipe Cross(int size, const Color& fill = Color::White());
    static SpriteRecipe Arrow(int size, const Color& fill = Color::White()); // pointing up
    // A pointing cursor, its tip at the upper-left corner, outlined so it reads on any colour.
    static SpriteRecipe Pointer(int size, const Color& fill = Color::White());
    static SpriteRecipe Heart(int size, const Color& fill = Color::White());
    static SpriteRecipe Blob(int size, const Color& fill = Color::White()); // soft round falloff
};

// Rasterises a recipe (anti-aliased, deterministic, no GPU needed) when its pixels are first read.
std::shared_ptr<Sprite> RasteriseSprite(std::string name, const SpriteRecipe& recipe);

// The sprites of the app by name. It starts with the built-in shapes: "white", "circle",
// "ring", "rounded", "star", "check", "cross", "arrow", "pointer", "heart", "blob-shadow",
// "soft-dot".
class SpriteRegistry : public Service {
public:
    SpriteRegistry();
    // The registry of the current App, created on first use.
    static SpriteRegistry& Get();

    const Sprite* Find(std::string_view name) const;
    std::shared_ptr<Sprite> FindShared(std::string_view name) const;
    // Replaces any sprite of that name.
    const Sprite* Add(std::shared_ptr<Sprite> sprite);
    const Sprite* AddRecipe(std::string name, const SpriteRecipe& recipe);
    // A sprite made on its first Find (a portrait rendered off-screen): start-up pays only for
    // the pictures its first screens show. `make` may return null (then Find does too); Add of
    // the same name replaces it.
    void AddLazy(std::string name, std::function<std::shared_ptr<Sprite>()> make);
    // Made and still to be made.
    size_t Count() const { return sprites_.size() + lazy_.size(); }

private:
    // Find is a look-up to its callers; making a lazy sprite there is a cache fill.
    mutable std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites_;
    mutable std::map<std::string, std::function<std::shared_ptr<Sprite>()>, std::less<>> lazy_;
    std::shared_ptr<Sprite> MakeLazy(std::string_view name) const;
};

} // namespace engine
