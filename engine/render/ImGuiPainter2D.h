#pragma once
// The window's Painter2D: draws into a Dear ImGui draw list (behind any ImGui window), with
// the painter's bottom-left, y-up pixels turned into ImGui's top-left points.

#include <functional>
#include <vector>

#include "engine/render/Painter2D.h"

struct ImDrawList;
struct ImFont;

namespace engine {

class ImGuiPainter2D final : public Painter2D {
public:
    // The GPU texture of a sprite (its greyscale variant on request), as an ImTextureID.
    using TextureLookup = std::function<void*(const Sprite*, bool greyscale)>;
    // `fonts`: the same face at increasing pixel sizes (from the ImGui font atlas).
    ImGuiPainter2D(TextureLookup lookup, std::vector<ImFont*> fonts);

    // Starts drawing into `list` for a surface of `heightPixels`, `pixelsPerPoint` being
    // ImGui's framebuffer scale (2 on a high-DPI screen).
    void BeginFrame(ImDrawList* list, float heightPixels, float pixelsPerPoint);
    void EndFrame();

    void FillRect(const Rect& rect, const Color& color, float cornerRadius = 0) override;
    void DrawSprite(const Rect& rect, const Sprite* sprite, const Color& tint, const ImageFill& fill = {},
                    bool greyscale = false) override;
    void DrawText(const Rect& rect, std::string_view text, float pixelSize, const Color& color,
                  TextAlign align, bool wrap) override;
    Vector2 MeasureText(std::string_view text, float pixelSize, float wrapWidth = -1) const override;
    void PushClipRect(const Rect& rect) override;
    void PopClipRect() override;

private:
    struct Line {
        const char* begin;
        const char* end;
        float width;
    };
    ImFont* FontFor(float pixelSize) const;
    std::vector<Line> LayOut(std::string_view text, float pixelSize, float wrapWidth) const;
    float X(float x) const { return x / scale_; }
    float Y(float y) const { return (height_ - y) / scale_; }
    void TexturedPolygon(void* texture, const std::vector<Vector2>& points, const std::vector<Vector2>& uvs,
                         unsigned color);

    TextureLookup lookup_;
    std::vector<ImFont*> fonts_;
    ImDrawList* list_ = nullptr;
    float height_ = 1, scale_ = 1;
    int clipDepth_ = 0;
};

} // namespace engine
