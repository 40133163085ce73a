#pragma once
// Clipping: the children of a masked element are drawn, and hit, only inside its rectangle.
// Clips are screen-aligned rectangles (through the painter's clip stack); nested clips
// intersect. A nested canvas with its own sorting is not clipped by masks above it.

#include "engine/core/Component.h"

namespace engine {

class Mask : public Component {
    LF_COMPONENT(Mask)
public:
    bool showMaskGraphic = true; // draw the element's own graphic (it is hit either way)
};

class RectMask2D : public Component {
    LF_COMPONENT(RectMask2D)
};

} // namespace engine
