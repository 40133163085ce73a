/*
 * Picks a scale from a list of aspect-ratio thresholds and writes it to a canvas scaler, doing
 * nothing when no scaler is found.
 */
#include "toolkit/Helpers/UI/UIScaleCanvasScalerByScreenSize.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"

namespace QuillPackage::Helpers::UI {

// List the references in ascending order: with {1.5, 0.8} then {2.0, 1.2}, an aspect of 2.2 gives
// 1.2 and 1.3 gives 1, but in reverse order 2.2 would end at 0.8.
float UIScaleCanvasScalerByScreenSize::ScaleFor(const std::vector<ScaleReference>& references, float aspect) {
    float scale = 1;
    for (const ScaleReference& r : references) {
        if (aspect >= r.aspectRatio) {
            scale = r.scale;
        }
    }
    return scale;
}

float UIScaleCanvasScalerByScreenSize::ScaleForScreen() const {
    return ScaleFor(scaleRefences, static_cast<float>(engine::Screen::Width()) /
                                       static_cast<float>(engine::Screen::Height()));
}

} // namespace QuillPackage::Helpers::UI

namespace QuillPackage::Helpers::UI {

void UIScaleCanvasScalerByScreenSize::ScaleItem() {
    engine::CanvasScaler* scaler = canvasScaler ? canvasScaler.Get() : GetComponent<engine::CanvasScaler>();
    if (scaler) {
        scaler->scaleFactor = ScaleForScreen();
    }
}

} // namespace QuillPackage::Helpers::UI
