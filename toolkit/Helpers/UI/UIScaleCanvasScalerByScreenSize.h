#pragma once
// Picks a canvas scale factor from the screen's aspect ratio (width ÷ height).
//
// The component that applies it to the canvas scaler on creation waits for engine/ui; the walk
// it makes is here: scale = 1; for each reference in order, when aspect ≥ its aspectRatio its
// scale is taken (the last match wins).

#include <vector>

namespace QuillPackage::Helpers::UI {

struct ScaleReference {
    float aspectRatio = 0;
    float scale = 1;
};

class UIScaleCanvasScalerByScreenSize {
public:
    static float ScaleFor(const std::vector<ScaleReference>& references, float aspect);
    float ScaleForScreen() const;

    std::vector<ScaleReference> scaleRefences; // the spelling is the authored field's
};

} // namespace QuillPackage::Helpers::UI
