#pragma once
// Scales one UI item by the screen's aspect ratio (width ÷ height), optionally moving it and
// setting the top padding of its horizontal layout group.
//
// The component (local scale, anchored position, layout padding on first start) waits for
// engine/ui; the walk it makes is here: scale = 1; for each reference in order, when aspect ≥ its
// aspectRatio: its scale is taken, the pending position flag and position follow its
// updatePositionAswell and localPosForThisScale, and a non-zero topPadding is applied at once
// (so the last matching non-zero one remains).

#include <optional>
#include <vector>

#include "engine/math/Math.h"

namespace QuillPackage::UI {

struct ItemScaleReference {
    float aspectRatio = 0;
    float scale = 1;
    bool updatePositionAswell = false;
    engine::Vector2 localPosForThisScale{0, 0};
    int topPadding = 0;
};

struct ItemScaleResult {
    float scale = 1;
    bool updatePosition = false;    // from the last match
    engine::Vector2 position{0, 0}; // anchored position to take when updatePosition
    std::optional<int> topPadding;  // the top padding last set, if any was
};

class UiScaleItemByScreenSize {
public:
    static ItemScaleResult ScaleFor(const std::vector<ItemScaleReference>& references, float aspect);
    ItemScaleResult ScaleForScreen() const;

    std::vector<ItemScaleReference> scaleRefences; // the spelling is the authored field's
};

} // namespace QuillPackage::UI
