/*
 * Turns rectangles, sprites and text into primitives of the ImGui draw list given to BeginFrame.
 * Input stays in y-up pixels until X and Y convert it to points as each primitive is emitted.
 * Outside a BeginFrame/EndFrame pair list_ is null and the public drawing calls do nothing, while
 * measuring text needs only the fonts. Measuring and drawing share LayOut, so both break lines at
 * the same places for the same width.
 */
#include "engine/render/ImGuiPainter2D.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace engine {
namespace {
ImU32 ToU32(const Color& c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

// The weights sum to 1, so white stays white, while pure red becomes a grey of 0.299. Alpha passes
// through.
Color Grey(const Color& c) {
    float g = c.r * 0.299f + c.g * 0.587f + c.b * 0.114f;
    return {g, g, g, c.a};
}

// Where a ray from the rectangle's centre at `radians` (y up) leaves the rectangle.
Vector2 OnRectBoundary(const Rect& r, float radians) {
    Vector2 c = r.Center();
    Vector2 d{std::cos(radians), std::sin(radians)};
    float hx = r.width * 0.5f, hy = r.height * 0.5f;
    // Distances along the unit ray to the vertical and horizontal sides; the nearer one is where
    // it leaves. A ray parallel to a pair of sides gets FLT_MAX, which avoids dividing by zero. In
    // a 200x100 rectangle at 45 degrees, tx is about 141 and ty about 70.7, so the exit is 50
    // right and 50 up from the centre.
    float tx = std::abs(d.x) > 1e-6f ? hx / std::abs(d.x) : FLT_MAX;
    float ty = std::abs(d.y) > 1e-6f ? hy / std::abs(d.y) : FLT_MAX;
    return c + d * std::min(tx, ty);
}
} // namespace

ImGuiPainter2D::ImGuiPainter2D(TextureLookup lookup, std::vector<ImFont*> fonts)
    : lookup_(std::move(lookup)), fonts_(std::move(fonts)) {}

void ImGuiPainter2D::BeginFrame(ImDrawList* list, float heightPixels, float pixelsPerPoint) {
    list_ = list;
    height_ = heightPixels;
    // X and Y divide by this, so a zero or negative scale falls back to 1.
    scale_ = pixelsPerPoint > 0 ? pixelsPerPoint : 1;
    clipDepth_ = 0;
}

void ImGuiPainter2D::EndFrame() {
    // Pops the clip rectangles the caller left pushed, so the list's clip stack ends as it was at
    // BeginFrame. This has to happen before list_ is cleared, since PopClipRect does nothing
    // without a list.
    while (clipDepth_ > 0) {
        PopClipRect();
    }
    list_ = nullptr;
}

void ImGuiPainter2D::FillRect(const Rect& rect, const Color& color, float cornerRadius) {
    if (!list_) {
        return;
    }
    // ImGui wants the top-left corner first, which is y + height in y-up pixels. On a 600 pixel
    // surface at scale 2, a rectangle with y 100 and height 50 spans 225 to 250 points.
    list_->AddRectFilled(ImVec2(X(rect.x), Y(rect.y + rect.height)),
                         ImVec2(X(rect.x + rect.width), Y(rect.y)), ToU32(color),
                         std::max(0.0f, cornerRadius) / scale_);
}

// Needs a non-null list_ and one uv per point; DrawSprite ensures both before calling.
void ImGuiPainter2D::TexturedPolygon(void* texture, const std::vector<Vector2>& points,
                                     const std::vector<Vector2>& uvs, unsigned color) {
    if (points.size() < 3) {
        return;
    }
    list_->PushTextureID(texture);
    // A fan around the first point (the polygons here are convex or star-shaped around it).
    int n = static_cast<int>(points.size());
    list_->PrimReserve((n - 2) * 3, n);
    // Read after PrimReserve, which may start a new vertex range and reset the index, and before
    // PrimWriteVtx, which advances it. The writes below must match the reservation exactly: 5
    // points give 5 vertices and 3 triangles, or 9 indices.
    auto base = static_cast<ImDrawIdx>(list_->_VtxCurrentIdx);
    for (int i = 0; i < n; ++i) {
        list_->PrimWriteVtx(ImVec2(X(points[i].x), Y(points[i].y)), ImVec2(uvs[i].x, uvs[i].y), color);
    }
    for (int i = 1; i + 1 < n; ++i) {
        list_->PrimWriteIdx(base);
        list_->PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
        list_->PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
    }
    list_->PopTextureID();
}

void ImGuiPainter2D::DrawSprite(const Rect& rect, const Sprite* sprite, const Color& tint,
                                const ImageFill& fill, bool greyscale) {
    // Empty rectangles stop here because uvOf divides by the width and height.
    if (!list_ || rect.width <= 0 || rect.height <= 0) {
        return;
    }
    float amount = Mathf::Clamp01(fill.amount);
    if (fill.method != ImageFill::Method::None && amount <= 0) {
        return;
    }
    // The greyscale texture alone would keep a coloured tint; grey both.
    Color c = greyscale ? Grey(tint) : tint;
    ImU32 col = ToU32(c);
    void* texture = lookup_ ? lookup_(sprite, greyscale) : nullptr;
    // uv (0,0) is the top-left texel; fractions below are of the rect, y up.
    auto uvOf = [&](Vector2 p) {
        return Vector2((p.x - rect.x) / rect.width, 1 - (p.y - rect.y) / rect.height);
    };
    // The uvs follow the drawn part, so a partial fill crops the sprite instead of squeezing it. A
    // horizontal fill of 0.25 from origin 0 shows the left quarter, with u from 0 to 0.25.
    auto drawSub = [&](float x0, float y0, float x1, float y1) { // fractions of the rect
        Vector2 lo{rect.x + x0 * rect.width, rect.y + y0 * rect.height};
        Vector2 hi{rect.x + x1 * rect.width, rect.y + y1 * rect.height};
        Vector2 uvLo = uvOf({lo.x, hi.y}), uvHi = uvOf({hi.x, lo.y});
        list_->AddImage(texture, ImVec2(X(lo.x), Y(hi.y)), ImVec2(X(hi.x), Y(lo.y)), ImVec2(uvLo.x, uvLo.y),
                        ImVec2(uvHi.x, uvHi.y), col);
    };
    switch (fill.method) {
    case ImageFill::Method::None:
        drawSub(0, 0, 1, 1);
        return;
    case ImageFill::Method::Horizontal:
        fill.origin == 1 ? drawSub(1 - amount, 0, 1, 1) : drawSub(0, 0, amount, 1);
        return;
    case ImageFill::Method::Vertical:
        fill.origin == 1 ? drawSub(0, 1 - amount, 1, 1) : drawSub(0, 0, 1, amount);
        return;
    case ImageFill::Method::Radial360: {
        if (amount >= 1) {
            drawSub(0, 0, 1, 1);
            return;
        }
        const float starts[4] = {-90, 0, 90, 180}; // bottom, right, top, left
        float start = starts[std::clamp(fill.origin, 0, 3)] * Mathf::DEG2RAD;
        // Angles grow counter-clockwise with y up, so a clockwise fill sweeps negatively. It
        // cannot be zero here, since an amount of 0 has already returned, and the divisions by
        // sweep below rely on that.
        float sweep = amount * 2 * Mathf::PI * (fill.clockwise ? -1.0f : 1.0f);
        // Sample the arc finely and add the corners it passes, so edges stay straight.
        std::vector<float> angles;
        const int steps = std::max(2, static_cast<int>(std::ceil(amount * 64)));
        for (int i = 0; i <= steps; ++i) {
            angles.push_back(start + sweep * static_cast<float>(i) / static_cast<float>(steps));
        }
        for (int k = 0; k < 4; ++k) {
            Vector2 corner{(k == 0 || k == 3) ? rect.x + rect.width : rect.x,
                           k < 2 ? rect.y + rect.height : rect.y};
            Vector2 d = corner - rect.Center();
            // atan2 yields -180 to 180 degrees, while the sweep can reach from -180 to 540, hence
            // the whole-turn shifts. With t as the fraction of the sweep, a square's top right
            // corner at 45 degrees in a clockwise quarter from the top gives (45 - 90) / -90 = 0.5
            // and is added.
            float a = std::atan2(d.y, d.x);
            // Bring it into the sweep's range if it lies there.
            for (float shift : {-4 * Mathf::PI, -2 * Mathf::PI, 0.0f, 2 * Mathf::PI, 4 * Mathf::PI}) {
                float t = (a + shift - start) / sweep;
                if (t > 0 && t < 1) {
                    angles.push_back(a + shift);
                }
            }
        }
        // Ordering by progress along the sweep, not by raw angle, puts the corners in fan order
        // for both directions.
        std::sort(angles.begin(), angles.end(),
                  [&](float a, float b) { return (a - start) / sweep < (b - start) / sweep; });
        std::vector<Vector2> points{rect.Center()}, uvs{uvOf(rect.Center())};
        for (float a : angles) {
            Vector2 p = OnRectBoundary(rect, a);
            points.push_back(p);
            uvs.push_back(uvOf(p));
        }
        TexturedPolygon(texture, points, uvs, col);
        return;
    }
    }
}

// Relies on fonts_ being in ascending size. It takes the first font at least as large as
// requested, so glyphs are shrunk where possible: from 16, 32 and 64, a request for 20 gets 32 and
// one for 100 gets 64.
ImFont* ImGuiPainter2D::FontFor(float pixelSize) const {
    for (ImFont* f : fonts_) {
        if (f->FontSize >= pixelSize) {
            return f;
        }
    }
    return fonts_.empty() ? nullptr : fonts_.back();
}

// The returned lines point into `text`, so its buffer must outlive them. Widths are in pixels, and
// a wrapWidth of 0 or less breaks only at newlines.
std::vector<ImGuiPainter2D::Line> ImGuiPainter2D::LayOut(std::string_view text, float pixelSize,
                                                         float wrapWidth) const {
    std::vector<Line> lines;
    ImFont* font = FontFor(pixelSize);
    if (!font) {
        return lines;
    }
    const char* p = text.data();
    const char* end = text.data() + text.size();
    float fontScale = pixelSize / font->FontSize;
    // The comparison includes `end`, so empty text or text after a final newline still yields an
    // empty line: "a\n" gives two.
    while (p <= end) {
        const char* nl = std::find(p, end, '\n');
        // One paragraph, broken at words when wrapping.
        const char* q = p;
        do {
            const char* lineEnd = nl;
            if (wrapWidth > 0) {
                const char* wrapAt = font->CalcWordWrapPositionA(fontScale, q, nl, wrapWidth);
                if (wrapAt > q && wrapAt < nl) {
                    lineEnd = wrapAt;
                } else if (wrapAt == q && q < nl) {
                    lineEnd = q + 1; // a single glyph wider than the box
                }
            }
            // Trailing spaces are left out of the width, so they don't shift centred or
            // right-aligned text. The spaces after the break are skipped too, so a wrapped line
            // doesn't start with them.
            const char* trimmed = lineEnd;
            while (trimmed > q && trimmed[-1] == ' ') {
                --trimmed;
            }
            float width = font->CalcTextSizeA(pixelSize, FLT_MAX, 0, q, trimmed).x;
            lines.push_back({q, trimmed, width});
            q = lineEnd;
            while (q < nl && *q == ' ') {
                ++q;
            }
        } while (q < nl);
        if (nl == end) {
            break;
        }
        p = nl + 1;
    }
    return lines;
}

Vector2 ImGuiPainter2D::MeasureText(std::string_view text, float pixelSize, float wrapWidth) const {
    std::vector<Line> lines = LayOut(text, pixelSize, wrapWidth);
    float width = 0;
    for (const Line& l : lines) {
        width = std::max(width, l.width);
    }
    return {width, static_cast<float>(lines.size()) * pixelSize};
}

void ImGuiPainter2D::DrawText(const Rect& rect, std::string_view text, float pixelSize, const Color& color,
                              TextAlign align, bool wrap) {
    ImFont* font = FontFor(pixelSize);
    if (!list_ || !font || text.empty()) {
        return;
    }
    std::vector<Line> lines = LayOut(text, pixelSize, wrap ? rect.width : -1);
    float total = static_cast<float>(lines.size()) * pixelSize;
    // Depends on TextAlign being numbered row by row: 5 gives column 2 and row 1, middle right.
    int col = static_cast<int>(align) % 3; // 0 left, 1 centre, 2 right
    int row = static_cast<int>(align) / 3; // 0 upper, 1 middle, 2 lower
    // The top edge of the whole block, y up. For a rectangle from 0 to 100 and two lines of 20,
    // the middle row starts at 70 and the lower row at 40.
    float top = row == 0   ? rect.y + rect.height
                : row == 1 ? rect.y + (rect.height + total) * 0.5f
                           : rect.y + total;
    ImU32 c = ToU32(color);
    for (const Line& l : lines) {
        float x = col == 0   ? rect.x
                  : col == 1 ? rect.x + (rect.width - l.width) * 0.5f
                             : rect.x + rect.width - l.width;
        list_->AddText(font, pixelSize / scale_, ImVec2(std::round(X(x)), std::round(Y(top))), c, l.begin,
                       l.end);
        top -= pixelSize;
    }
}

void ImGuiPainter2D::PushClipRect(const Rect& rect) {
    if (!list_) {
        return;
    }
    // The final `true` intersects with the current clip, so a nested rectangle can only narrow it.
    list_->PushClipRect(ImVec2(X(rect.x), Y(rect.y + rect.height)), ImVec2(X(rect.x + rect.width), Y(rect.y)),
                        true);
    ++clipDepth_;
}

void ImGuiPainter2D::PopClipRect() {
    // Ignoring surplus pops protects clip rectangles that were already on the list before
    // BeginFrame.
    if (!list_ || clipDepth_ == 0) {
        return;
    }
    list_->PopClipRect();
    --clipDepth_;
}

} // namespace engine
