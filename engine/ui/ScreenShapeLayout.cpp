/*
 * Switches one rectangle and up to two layout groups between portrait and landscape values,
 * touching them only when the screen's shape changes.
 */
#include "engine/ui/ScreenShapeLayout.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool ScreenShapeLayout::IsLandscape() {
    // A square screen counts as portrait.
    return Screen::Width() > Screen::Height();
}

void ScreenShapeLayout::Awake() {
    if (RectTransform* rect = GetGameObject().GetComponent<RectTransform>()) {
        // Must be read before the first Apply, which may overwrite the rectangle with the
        // landscape values.
        portrait_ = {rect->GetAnchorMin(), rect->GetAnchorMax(), rect->GetPivot(),
                     rect->GetAnchoredPosition(), rect->GetSizeDelta()};
    }
    Apply();
}

void ScreenShapeLayout::Update() {
    Apply();
}

void ScreenShapeLayout::Apply() {
    const int shape = IsLandscape() ? 1 : 0;
    // Changes made to the rectangle by other code thus last until the next switch, which sets all
    // five values again; going back to portrait restores those read in Awake.
    if (shape == applied_) {
        return;
    }
    applied_ = shape;
    if (RectTransform* rect = GetGameObject().GetComponent<RectTransform>()) {
        Values v = shape ? Values{landscapeAnchorMin, landscapeAnchorMax, landscapePivot,
                                  landscapeAnchoredPosition, landscapeSizeDelta}
                         : portrait_;
        rect->SetAnchors(v.anchorMin, v.anchorMax);
        rect->SetPivot(v.pivot);
        rect->SetAnchoredPosition(v.anchoredPosition);
        rect->SetSizeDelta(v.sizeDelta);
    }
    if (HorizontalLayoutGroup* p = portraitLayout.Get()) {
        p->SetEnabled(shape == 0);
    }
    if (GridLayoutGroup* l = landscapeLayout.Get()) {
        l->SetEnabled(shape == 1);
    }
}

} // namespace engine
