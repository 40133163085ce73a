#pragma once
// A bar that shows a value against its maximum: the fill amount of a screen image, or, for a
// bar floating in the 3D world (the screen UI draws only on the screen), the x scale of a mesh
// strip. A world bar turns each frame, after all other work, to face the way the main camera
// looks.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Transform;
} // namespace engine

namespace lanefront {

class FillInBarBase : public engine::Component {
public:
    engine::Ref<engine::Image> fillInImage;
    engine::Ref<engine::Transform> fillInTransform; // world bars: scaled along x by the fill
    bool isWorld = true;
    float currentValue = 0;
    float maxValue = 1;

    void SetMaxValue(float value);
    void SetCurrentValue(float value);
    void UpdateBar();
    float Fill() const;

    void LateUpdate() override;

protected:
    // Whether the bar is on screen now; a hidden bar is not turned to the camera.
    virtual bool IsVisible() const { return true; }
};

} // namespace lanefront
