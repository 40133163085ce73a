#pragma once
// Scales one UI item by the screen's aspect ratio (width ÷ height) when it first starts,
// optionally moving it and setting the top padding of its horizontal layout group.
//
// The walk: scale = 1; for each reference in order, when aspect ≥ its aspectRatio: its scale is
// taken, the pending position flag and position follow its updatePositionAswell and
// localPosForThisScale, and a non-zero topPadding is applied at once (so the last matching
// non-zero one remains). Then the local scale becomes (scale, scale, scale) and, when the last
// match asked for it, the anchored position becomes its localPosForThisScale.

#include <optional>
#include <vector>

#include "engine/core/Component.h"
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

class UiScaleItemByScreenSize : public engine::Component {
    LF_COMPONENT(UiScaleItemByScreenSize)
public:
    static ItemScaleResult ScaleFor(const std::vector<ItemScaleReference>& references, float aspect);
    ItemScaleResult ScaleForScreen() const;
    // Applies ScaleForScreen() to this object.
    void ScaleItem();
    void Start() override { ScaleItem(); }

    std::vector<ItemScaleReference> scaleRefences; // the spelling is the authored field's
};

} // namespace QuillPackage::UI
