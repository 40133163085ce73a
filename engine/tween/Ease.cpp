/*
 * Evaluates an easing curve by formula, with the progress first limited to [0, 1].
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/math/Math.h"

namespace engine {

float Evaluate(Ease ease, float t) {
    t = Mathf::Clamp01(t);
    constexpr float s = EASE_BACK_OVERSHOOT;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2 - t);
    case Ease::InOutQuad:
        return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InOutSine:
        return 0.5f * (1 - std::cos(Mathf::PI * t));
    // At t = 0.5 this is 0.25 * (1.35079 - 1.70158), about -0.088.
    case Ease::InBack:
        return t * t * ((s + 1) * t - s);
    // InBack turned round, 1 - InBack(1 - t), so about 1.088 at t = 0.5.
    case Ease::OutBack: {
        float u = t - 1;
        return u * u * ((s + 1) * u + s) + 1;
    }
    }
    return t;
}

} // namespace engine
