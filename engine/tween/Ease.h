#pragma once
// Easing curves: each maps a progress in [0, 1] to a blend factor that starts at 0 and ends at 1.
// The Back curves overshoot (InBack dips below 0 before it starts, OutBack passes 1 before it
// settles), so the tweens blend without clamping.

namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InOutSine, InBack, OutBack };

// How far the Back curves overshoot; 1.70158 gives the customary ~10 % dip.
inline constexpr float EASE_BACK_OVERSHOOT = 1.70158f;

float Evaluate(Ease ease, float t);

} // namespace engine
