#include "toolkit/UI/UiScaleItemByScreenSize.h"

#include "engine/platform/Screen.h"

namespace QuillPackage::UI {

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

} // namespace QuillPackage::UI
