#pragma once
// The scene's light: one soft directional light (the first enabled one) plus ambient.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class DirectionalLight : public Component {
    LF_COMPONENT(DirectionalLight)
public:
    Color color{1, 0.97f, 0.92f, 1};
    float intensity = 1;
    Color ambient{0.45f, 0.48f, 0.55f, 1}; // added to every lit surface
    // 0: plain Lambert; 1: light wraps all the way round (a toy-like, shadowless look).
    float softness = 0.35f;

    // The light travels along the transform's +z.
    Vector3 Direction() const;
    static DirectionalLight* Main();

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
