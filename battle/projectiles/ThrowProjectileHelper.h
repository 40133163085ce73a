#pragma once
// The launch velocity of a throw at a fixed angle that lands on a point under the world's gravity.

#include "engine/math/Math.h"

namespace lanefront {

class ThrowProjectileHelper {
public:
    // `angle` in degrees above the horizontal. A horizontal distance of 0.00001 or less gives no
    // horizontal direction. When no parabola at that angle reaches the end point (it is too high
    // for the angle) the result is the zero vector and `solved` (when given) is set false.
    static engine::Vector3 CalculateThrowVelocity(const engine::Vector3& startPosition,
                                                  const engine::Vector3& endPosition, float angle,
                                                  bool* solved = nullptr);
    // The same with an explicit gravity magnitude (tests, tools).
    static engine::Vector3 CalculateThrowVelocity(const engine::Vector3& startPosition,
                                                  const engine::Vector3& endPosition, float angle,
                                                  float gravity, bool* solved);
};

} // namespace lanefront
