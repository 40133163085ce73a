#include "engine/render/Sprite.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {
namespace {
// Atomic, so that sprites made on different threads still get different ids.
std::atomic<std::uint64_t> g_nextSpriteId{1};

// Clamping first keeps the rounded value within 0 to 255; 0.5 becomes 128.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
}

// Projects p onto the segment and clamps to its ends. From (0, 0) to (10, 0), the point (13, 4)
// projects to 1.3, is clamped to 1, and is 5 away from the end. A segment of no length is treated
// as the point a.
float SdSegment(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 pa = p - a, ba = b - a;
    float len2 = glm::dot(ba, ba);
    float h = len2 > 0 ? Mathf::Clamp01(glm::dot(pa, ba) / len2) : 0.0f;
    return glm::length(pa - ba * h);
}

// Signed distance to a simple polygon (negative inside), by the winding of crossings.
float SdPolygon(Vector2 p, const std::vector<Vector2>& v) {
    // Too few points count as far outside, so nothing is drawn; this also keeps v[0] below from
    // reading an empty list.
    if (v.size() < 3) {
        return 1e9f;
    }
    // d stays squared through the loop, so only one square root is needed at the end.
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        Vector2 e = v[j] - v[i], w = p - v[i];
        float len2 = glm::dot(e, e);
        Vector2 b = w - e * (len2 > 0 ? Mathf::Clamp01(glm::dot(w, e) / len2) : 0.0f);
        d = std::min(d, glm::dot(b, b));
        // The sign flips for each edge that crosses the height of p on one side of it, so an odd
        // number of flips means inside. Pairing >= with < makes each edge own its lower end but
        // not its upper one, so a corner exactly at that height is not counted twice.
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) {
            s = -s;
        }
    }
    return s * std::sqrt(d);
}

float Distance(const ShapePrimitive& s, Vector2 p) {
    switch (s.kind) {
    case ShapePrimitive::Kind::Circle:
        return glm::length(p - s.center) - s.radius;
    case ShapePrimitive::Kind::RoundedRect: {
        // The radius is capped at the shorter half side, or the inner box would get a negative
        // size. With half sides of 31 and a radius of 16 the inner box reaches 15 from the centre,
        // where the result is -15 - 16 = -31.
        float r = std::min(s.radius, std::min(s.halfSize.x, s.halfSize.y));
        Vector2 q = glm::abs(p - s.center) - (s.halfSize - Vector2(r));
        return glm::length(glm::max(q, Vector2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
    }
    case ShapePrimitive::Kind::Ring:
        return std::abs(glm::length(p - s.center) - s.radius) - s.thickness * 0.5f;
    case ShapePrimitive::Kind::Polygon:
        return SdPolygon(p, s.points);
    case ShapePrimitive::Kind::Segment: {
        // The nearest piece of the polyline wins, and subtracting the half thickness gives round
        // ends and joints. With fewer than two points the distance stays huge and nothing shows.
        float d = 1e9f;
        for (size_t i = 1; i < s.points.size(); ++i) {
            d = std::min(d, SdSegment(p, s.points[i - 1], s.points[i]));
        }
        return d - s.radius;
    }
    }
    return 1e9f;
}

ShapePrimitive MakeCircle(Vector2 c, float r) {
    ShapePrimitive s;
    s.kind = ShapePrimitive::Kind::Circle;
    s.center = c;
    s.radius = r;
    return s;
}

ShapePrimitive MakePolygon(std::vector<Vector2> points) {
    ShapePrimitive s;
    s.kind = ShapePrimitive::Kind::Polygon;
    s.points = std::move(points);
    return s;
}

ShapePrimitive MakeStroke(std::vector<Vector2> points, float halfThickness) {
    ShapePrimitive s;
    s.kind = ShapePrimitive::Kind::Segment;
    s.points = std::move(points);
    s.radius = halfThickness;
    return s;
}

SpriteRecipe Square(int size, const Color& fill) {
    SpriteRecipe r;
    r.width = r.height = size;
    r.fill = fill;
    return r;
}
} // namespace

// --- Sprite ----------------------------------------------------------------------------------

Sprite::Sprite(std::string name, int width, int height)
    : name_(std::move(name)), width_(std::max(1, width)), height_(std::max(1, height)),
      pixels_(static_cast<size_t>(width_) * height_ * 4, 0), id_(g_nextSpriteId++) {}

Color Sprite::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return Color::Clear();
    }
    Fill();
    const std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Sprite::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    Fill();
    std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

// --- recipes ---------------------------------------------------------------------------------

SpriteRecipe SpriteRecipe::Circle(int size, const Color& fill) {
    SpriteRecipe r = Square(size, fill);
    // The one pixel margin leaves room for the edge ramp: at size 64 the radius is 31, and the
    // default ramp ends at 31.5, inside the image.
    r.shapes.push_back(
        MakeCircle(Vector2(static_cast<float>(size) * 0.5f), static_cast<float>(size) * 0.5f - 1));
    return r;
}

SpriteRecipe SpriteRecipe::RoundedRect(int width, int height, float cornerRadius, const Color& fill) {
    SpriteRecipe r;
    r.width = width;
    r.height = height;
    r.fill = fill;
    ShapePrimitive s;
    s.kind = ShapePrimitive::Kind::RoundedRect;
    s.center = {static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f};
    s.halfSize = {static_cast<float>(width) * 0.5f - 1, static_cast<float>(height) * 0.5f - 1};
    s.radius = cornerRadius;
    r.shapes.push_back(s);
    return r;
}

SpriteRecipe SpriteRecipe::Ring(int size, float thickness, const Color& fill) {
    SpriteRecipe r = Square(size, fill);
    ShapePrimitive s;
    s.kind = ShapePrimitive::Kind::Ring;
    s.center = Vector2(static_cast<float>(size) * 0.5f);
    s.thickness = thickness;
    // The radius is the middle of the band. Size 64 with thickness 8 gives 27, so the band runs
    // from 23 to 31.
    s.radius = static_cast<float>(size) * 0.5f - 1 - thickness * 0.5f;
    r.shapes.push_back(s);
    return r;
}

SpriteRecipe SpriteRecipe::RegularPolygon(int size, int sides, float rotationDegrees, const Color& fill) {
    SpriteRecipe r = Square(size, fill);
    std::vector<Vector2> pts;
    float radius = static_cast<float>(size) * 0.5f - 1;
    for (int i = 0; i < std::max(3, sides); ++i) {
        // Starting at 90 degrees puts the first corner at the top, since y goes up. Fewer than
        // three sides are drawn as three.
        float a = (90 + rotationDegrees) * Mathf::DEG2RAD +
                  2 * Mathf::PI * static_cast<float>(i) / static_cast<float>(std::max(3, sides));
        pts.push_back(Vector2(static_cast<float>(size) * 0.5f) + Vector2(std::cos(a), std::sin(a)) * radius);
    }
    r.shapes.push_back(MakePolygon(std::move(pts)));
    return r;
}

SpriteRecipe SpriteRecipe::Star(int size, int points, float innerRatio, const Color& fill) {
    SpriteRecipe r = Square(size, fill);
    std::vector<Vector2> pts;
    float outer = static_cast<float>(size) * 0.5f - 1, inner = outer * innerRatio;
    // Outer and inner corners alternate, so five points make ten corners 36 degrees apart.
    int n = std::max(3, points) * 2;
    for (int i = 0; i < n; ++i) {
        float a = 90 * Mathf::DEG2RAD + 2 * Mathf::PI * static_cast<float>(i) / static_cast<float>(n);
        float rad = (i % 2 == 0) ? outer : inner;
        pts.push_back(Vector2(static_cast<float>(size) * 0.5f) + Vector2(std::cos(a), std::sin(a)) * rad);
    }
    r.shapes.push_back(MakePolygon(std::move(pts)));
    return r;
}

SpriteRecipe SpriteRecipe::Check(int size, const Color& fill) {
    SpriteRecipe r = Square(size, fill);
    float s = static_cast<float>(size);
    r.shapes.push_back(
        MakeStroke({{s * 0.18f, s * 0.52f}, {s * 0.42f, s * 0.28f}, {s * 0.82f, s * 0.74f}}, s * 0.08f));
    return r;
}

SpriteRecipe SpriteRecipe::Cross(int size, const Color& fill) {
    SpriteRecipe r = Square(size, fill);
    float s = static_cast<float>(size);
    // Two separate strokes, because a single polyline would also draw a line joining them.
    r.shapes.push_back(MakeStroke({{s * 0.22f, s * 0.22f}, {s * 0.78f, s * 0.78f}}, s * 0.08f));
    r.shapes.push_back(MakeStroke({{s * 0.22f, s * 0.78f}, {s * 0.78f, s * 0.22f}}, s * 0.08f));
    return r;
}

SpriteRecipe SpriteRecipe::Arrow(int size, const Color& fill) {
    SpriteRecipe r = Square(size, fill);
    float s = static_cast<float>(size);
    r.shapes.push_back(MakePolygon({{s * 0.5f, s * 0.92f},
                                    {s * 0.9f, s * 0.5f},
                                    {s * 0.64f, s * 0.5f},
                                    {s * 0.64f, s * 0.08f},
                                    {s * 0.36f, s * 0.08f},
                                    {s * 0.36f, s * 0.5f},
                                    {s * 0.1f, s * 0.5f}}));
    return r;
}

SpriteRecipe SpriteRecipe::Pointer(int size, const Color& fill) {
    SpriteRecipe r = Square(size, fill);
    float s = static_cast<float>(size);
    // Two convex parts: the head with the tip at the upper left, and the tail toward the lower right.
    r.shapes.push_back(MakePolygon({{s * 0.1f, s * 0.92f}, {s * 0.1f, s * 0.2f}, {s * 0.68f, s * 0.44f}}));
    r.shapes.push_back(MakePolygon(
        {{s * 0.3f, s * 0.42f}, {s * 0.48f, s * 0.08f}, {s * 0.64f, s * 0.16f}, {s * 0.46f, s * 0.5f}}));
    r.outline = Color{0.12f, 0.16f, 0.23f, 1.0f};
    r.outlineWidth = s * 0.05f;
    return r;
}

SpriteRecipe SpriteRecipe::Heart(int size, const Color& fill) {
    SpriteRecipe r = Square(size, fill);
    float s = static_cast<float>(size);
    r.shapes.push_back(MakeCircle({s * 0.32f, s * 0.64f}, s * 0.22f));
    r.shapes.push_back(MakeCircle({s * 0.68f, s * 0.64f}, s * 0.22f));
    // Fills the body below the two overlapping circles and tapers to the tip at the bottom; the
    // notch between the circles stays open above it.
    r.shapes.push_back(MakePolygon(
        {{s * 0.115f, s * 0.57f}, {s * 0.5f, s * 0.08f}, {s * 0.885f, s * 0.57f}, {s * 0.5f, s * 0.7f}}));
    return r;
}

SpriteRecipe SpriteRecipe::Blob(int size, const Color& fill) {
    SpriteRecipe r = Circle(size, fill);
    r.radialFalloff = true;
    return r;
}

namespace {

void RasteriseInto(Sprite& sprite, const SpriteRecipe& recipe) {
    const int w = sprite.Width(), h = sprite.Height();
    // The deepest inside distance, for the radial falloff.
    float depth = 0.5f * static_cast<float>(std::min(w, h));
    float soft = std::max(1e-3f, recipe.softness);
    for (int row = 0; row < h; ++row) {
        float y = static_cast<float>(h - 1 - row) + 0.5f;
        for (int x = 0; x < w; ++x) {
            Vector2 p{static_cast<float>(x) + 0.5f, y};
            float d = recipe.shapes.empty() ? -depth : 1e9f;
            for (const ShapePrimitive& s : recipe.shapes) {
                float ds = Distance(s, p);
                d = s.subtract ? std::max(d, -ds) : std::min(d, ds);
            }
            float alpha = Mathf::Clamp01(0.5f - d / soft);
            if (recipe.radialFalloff) {
                float t = Mathf::Clamp01(-d / depth);
                alpha = t * t * (3 - 2 * t);
            }
            Color c = recipe.gradient ? Lerp(recipe.fillBottom, recipe.fill, y / static_cast<float>(h))
                                      : recipe.fill;
            if (recipe.outlineWidth > 0) {
                float inner = Mathf::Clamp01(0.5f - (d + recipe.outlineWidth) / soft);
                c = Lerp(recipe.outline, c, inner);
            }
            c.a *= alpha;
            sprite.SetPixel(x, row, c);
        }
    }
}

} // namespace

std::shared_ptr<Sprite> RasteriseSprite(std::string name, const SpriteRecipe& recipe) {
    auto sprite = std::make_shared<Sprite>(std::move(name), recipe.width, recipe.height);
    sprite->FillLater([recipe](Sprite& self) { RasteriseInto(self, recipe); });
    return sprite;
}

// --- registry --------------------------------------------------------------------------------

SpriteRegistry::SpriteRegistry() {
    // A recipe's pixels are drawn on their first read: a headless run, or a screen that shows a
    // few of them, pays for those.
    SpriteRecipe white;
    white.width = white.height = 4;
    AddRecipe("white", white);
    AddRecipe("circle", SpriteRecipe::Circle(64));
    AddRecipe("ring", SpriteRecipe::Ring(64, 8));
    AddRecipe("rounded", SpriteRecipe::RoundedRect(64, 64, 16));
    AddRecipe("star", SpriteRecipe::Star(64));
    AddRecipe("check", SpriteRecipe::Check(64));
    AddRecipe("cross", SpriteRecipe::Cross(64));
    AddRecipe("arrow", SpriteRecipe::Arrow(64));
    AddRecipe("pointer", SpriteRecipe::Pointer(128));
    AddRecipe("heart", SpriteRecipe::Heart(64));
    AddRecipe("blob-shadow", SpriteRecipe::Blob(64));
    AddRecipe("soft-dot", SpriteRecipe::Blob(32));
}

SpriteRegistry& SpriteRegistry::Get() {
    App& app = App::Get();
    // Creating the registry rasterises all the built-in shapes, so the first call costs more than
    // later ones.
    if (auto* r = app.GetService<SpriteRegistry>()) {
        return *r;
    }
    return app.EmplaceService<SpriteRegistry>();
}

const Sprite* SpriteRegistry::Find(std::string_view name) const {
    auto it = sprites_.find(name);
    return it != sprites_.end() ? it->second.get() : MakeLazy(name).get();
}

std::shared_ptr<Sprite> SpriteRegistry::FindShared(std::string_view name) const {
    auto it = sprites_.find(name);
    return it != sprites_.end() ? it->second : MakeLazy(name);
}

std::shared_ptr<Sprite> SpriteRegistry::MakeLazy(std::string_view name) const {
    auto it = lazy_.find(name);
    if (it == lazy_.end()) {
        return nullptr;
    }
    // Out of the list before it runs: a maker that looks itself up finds nothing, not itself.
    std::function<std::shared_ptr<Sprite>()> make = std::move(it->second);
    std::string key = it->first;
    lazy_.erase(it);
    std::shared_ptr<Sprite> sprite = make();
    if (sprite) {
        sprites_.insert_or_assign(std::move(key), sprite);
    }
    return sprite;
}

const Sprite* SpriteRegistry::Add(std::shared_ptr<Sprite> sprite) {
    const Sprite* raw = sprite.get();
    std::string name = sprite->Name();
    lazy_.erase(name);
    sprites_.insert_or_assign(std::move(name), std::move(sprite));
    return raw;
}

void SpriteRegistry::AddLazy(std::string name, std::function<std::shared_ptr<Sprite>()> make) {
    sprites_.erase(name);
    lazy_.insert_or_assign(std::move(name), std::move(make));
}

const Sprite* SpriteRegistry::AddRecipe(std::string name, const SpriteRecipe& recipe) {
    return Add(RasteriseSprite(std::move(name), recipe));
}

} // namespace engine
