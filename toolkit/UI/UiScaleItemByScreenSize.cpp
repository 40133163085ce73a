/*
 * Turns a list of aspect-ratio references into one scale, position and padding, and applies them
 * to the component's own object. ScaleItem asks ScaleForScreen for the current screen's result,
 * which ScaleFor works out without touching the object. Padding and position take effect only if
 * the object has the matching layout group or rect.
 */
#include "toolkit/UI/UiScaleItemByScreenSize.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace QuillPackage::UI {

// A later match overrides an earlier one, so list order matters: with references 1.3 (scale 0.8)
// and 1.7 (scale 1.0), aspect 1.6 gives 0.8.
ItemScaleResult UiScaleItemByScreenSize::ScaleFor(const std::vector<ItemScaleReference>& references,
                                                  float aspect) {
    ItemScaleResult result;
    for (const ItemScaleReference& r : references) {
        if (aspect < r.aspectRatio) {
            continue;
        }
        result.scale = r.scale;
        result.updatePosition = r.updatePositionAswell;
        result.position = r.localPosForThisScale;
        if (r.topPadding != 0) {
            result.topPadding = r.topPadding;
        }
    }
    return result;
}

ItemScaleResult UiScaleItemByScreenSize::ScaleForScreen() const {
    return ScaleFor(scaleRefences, static_cast<float>(engine::Screen::Width()) /
                                       static_cast<float>(engine::Screen::Height()));
}

void UiScaleItemByScreenSize::ScaleItem() {
    const ItemScaleResult r = ScaleForScreen();
    if (r.topPadding) {
        if (auto* group = GetComponent<engine::HorizontalLayoutGroup>()) {
            group->padding.top = static_cast<float>(*r.topPadding);
        }
    }
    GetTransform().SetLocalScale({r.scale, r.scale, r.scale});
    if (r.updatePosition) {
        if (auto* rect = GetComponent<engine::RectTransform>()) {
            rect->SetAnchoredPosition(r.position);
        }
    }
}

} // namespace QuillPackage::UI
