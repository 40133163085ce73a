#pragma once
// One rectangle, two layouts: the authored one for a portrait screen and another for a screen
// wider than tall. A phone layout stretched over a landscape window squeezes what lies between
// its strips; with this the same element moves (a hand of cards from the bottom edge to a side)
// and can switch which layout group arranges its children.
//
// The authored anchors, pivot, position and size are the portrait values (read when the
// component wakes); the landscape* fields replace them while Screen::Width() > Screen::Height().
// Of the two layout groups (on this object or not) only the one of the current shape is
// enabled. The shape is checked every Update, so it follows every resize and full-screen switch.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {

class GridLayoutGroup;
class HorizontalLayoutGroup;

class ScreenShapeLayout : public Component {
    LF_COMPONENT(ScreenShapeLayout)
public:
    Vector2 landscapeAnchorMin{0, 0};
    Vector2 landscapeAnchorMax{1, 1};
    Vector2 landscapePivot{0.5f, 0.5f};
    Vector2 landscapeAnchoredPosition{0, 0};
    Vector2 landscapeSizeDelta{0, 0};
    Ref<HorizontalLayoutGroup> portraitLayout; // a row, enabled in portrait only; none: nothing to switch
    Ref<GridLayoutGroup> landscapeLayout;      // a grid, enabled in landscape only

    void Awake() override;
    void Update() override;

    static bool IsLandscape();
    // Applies the values of the current shape now (also each Update).
    void Apply();

private:
    struct Values {
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    };
    Values portrait_{};
    int applied_ = -1; // 0 portrait, 1 landscape, -1 not yet
};

} // namespace engine
