/*
 * Estimates text size without a font, from the byte count and an average character width.
 */
#include "engine/render/Painter2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vector2 NullPainter2D::MeasureText(std::string_view text, float pixelSize, float wrapWidth) const {
    float advance = pixelSize * 0.55f;
    float width = static_cast<float>(text.size()) * advance;
    if (wrapWidth > 0 && width > wrapWidth) {
        // Ten bytes at size 20 are 110 wide; wrapped at 50 they take 3 lines, 72 high.
        float lines = std::ceil(width / wrapWidth);
        return {wrapWidth, lines * pixelSize * 1.2f};
    }
    return {width, pixelSize * 1.2f};
}

} // namespace engine
