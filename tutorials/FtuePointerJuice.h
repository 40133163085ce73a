#pragma once
// The tutorials' looks: the pointing hand's motion (it bobs toward what it points at and back, and
// a ring under its tip pulses, on real time so that it moves while the game is paused by the step
// that shows it), and a highlight frame that sits over another screen element whatever the window
// shape. Presentation only: nothing reads them.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {
class RectTransform;
}

namespace lanefront {

class FtuePointerJuice : public engine::Component {
    LF_COMPONENT(FtuePointerJuice)
public:
    engine::Ref<engine::RectTransform> hand; // moved along `direction`
    engine::Ref<engine::RectTransform> ring; // scaled between 1 and pulseScale
    engine::Vector2 direction{-1, 1};        // toward the target, in layout units (normalised)
    float amplitude = 22;                    // layout units of the bob
    float period = 0.9f;                     // seconds of one bob
    float pulseScale = 1.35f;
    // Registry sprites of the two images, set when the pointer wakes (documents cannot name the
    // sprites the game registers at run time).
    std::string handSprite = "pointer";
    std::string ringSprite = "ring";

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    engine::Fresh<float> elapsed_;
    engine::Fresh<bool> hasRest_;
    engine::Fresh<engine::Vector2> rest_; // the hand's authored place
};

// Keeps this element centred over `target`, `padding` layout units larger on each side, and
// gently pulsing. The frame lives on the tutorials' own layer (above the dimming); the target
// stays where it is. Its parent's anchors and pivot are at the centre.
class FtueHighlightFrame : public engine::Component {
    LF_COMPONENT(FtueHighlightFrame)
public:
    engine::Ref<engine::RectTransform> target;
    float padding = 24;       // layout units around the target
    float pulseScale = 1.06f; // largest scale of the pulse
    float period = 1.2f;      // seconds of one pulse

    void OnEnable() override;
    void LateUpdate() override;

private:
    engine::Fresh<float> elapsed_;
};

} // namespace lanefront
