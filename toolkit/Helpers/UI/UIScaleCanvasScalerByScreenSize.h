#pragma once
// Sets a canvas scaler's scale factor from the screen's aspect ratio (width ÷ height), once,
// when it wakes: scale = 1; for each reference in order, when aspect ≥ its aspectRatio its scale
// is taken (the last match wins).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

namespace QuillPackage::Helpers::UI {

struct ScaleReference {
    float aspectRatio = 0;
    float scale = 1;
};

class UIScaleCanvasScalerByScreenSize : public engine::Component {
    LF_COMPONENT(UIScaleCanvasScalerByScreenSize)
public:
    static float ScaleFor(const std::vector<ScaleReference>& references, float aspect);
    float ScaleForScreen() const;
    // Applies ScaleForScreen() to the scaler (this object's own when none is set).
    void ScaleItem();
    void Awake() override { ScaleItem(); }

    std::vector<ScaleReference> scaleRefences; // the spelling is the authored field's
    engine::Ref<engine::CanvasScaler> canvasScaler;
};

} // namespace QuillPackage::Helpers::UI
