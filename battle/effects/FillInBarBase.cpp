/*
 * Keeps a value and its maximum and pushes their ratio to whichever targets are set, an image's
 * fill amount or a transform's x scale. Both setters store their number and redraw at once, while
 * LateUpdate deals only with the facing of world bars.
 */
#include "battle/effects/FillInBarBase.h"

#include "engine/core/App.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"

namespace lanefront {

void FillInBarBase::SetMaxValue(float value) {
    maxValue = value;
    UpdateBar();
}

void FillInBarBase::SetCurrentValue(float value) {
    currentValue = value;
    UpdateBar();
}

float FillInBarBase::Fill() const {
    // A maximum of zero or less gives an empty bar instead of a division by zero; 30 of 120 gives
    // 0.25, and 150 of 120 is held at 1.
    return maxValue > 0 ? engine::Mathf::Clamp01(currentValue / maxValue) : 0.0f;
}

void FillInBarBase::UpdateBar() {
    float fill = Fill();
    if (fillInImage) {
        fillInImage->fillAmount = fill;
    }
    if (fillInTransform) {
        engine::Vector3 scale = fillInTransform->GetLocalScale();
        scale.x = fill;
        fillInTransform->SetLocalScale(scale);
    }
}

void FillInBarBase::LateUpdate() {
    // Turning to the camera is for the eye only: headless, or while hidden, nobody sees it.
    if (!isWorld || GetGameObject().GetApp()->IsHeadless() || !IsVisible()) {
        return;
    }
    if (engine::Camera* camera = engine::Camera::Main()) {
        engine::Transform& t = GetTransform();
        // Looks along the camera's direction, not at its position, so bars across the field stay
        // parallel to each other.
        t.LookAt(t.GetPosition() + camera->GetTransform().Forward());
    }
}

} // namespace lanefront
