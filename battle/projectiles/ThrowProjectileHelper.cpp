/*
 * Solves the parabola equation for the launch speed that carries a body from start to end at a
 * fixed angle, then turns that speed into a velocity vector. The shorter overload only supplies
 * the world's gravity; the longer one does the arithmetic, and neither keeps state between calls.
 */
#include "battle/projectiles/ThrowProjectileHelper.h"

#include <cmath>

#include "engine/physics/PhysicsWorld.h"

namespace lanefront {

engine::Vector3 ThrowProjectileHelper::CalculateThrowVelocity(const engine::Vector3& startPosition,
                                                              const engine::Vector3& endPosition, float angle,
                                                              bool* solved) {
    // The formula needs a positive magnitude, while gravity's y component is a signed value.
    return CalculateThrowVelocity(startPosition, endPosition, angle, std::abs(engine::Physics::Gravity().y),
                                  solved);
}

engine::Vector3 ThrowProjectileHelper::CalculateThrowVelocity(const engine::Vector3& startPosition,
                                                              const engine::Vector3& endPosition, float angle,
                                                              float gravity, bool* solved) {
    engine::Vector3 delta = endPosition - startPosition;
    float dy = delta.y;
    float distance = std::sqrt(delta.x * delta.x + delta.z * delta.z);
    engine::Vector3 dir{0, 0, 0};
    if (distance > 0.00001f) {
        dir = engine::Vector3{delta.x, 0, delta.z} / distance;
    }
    float theta = angle * engine::Mathf::PI / 180.0f;
    float cosTheta = std::cos(theta);
    // Comes from solving the height equation for speed squared. With gravity 10, distance 10,
    // angle 45 and dy 0 it is 10, so the speed is sqrt(1000 / 10) = 10.
    float denominator = distance * std::sin(2 * theta) - 2 * dy * cosTheta * cosTheta;
    // A zero or negative denominator has no real speed: the square root of a negative number
    // (or 0/0) would put a not-a-number velocity into the world.
    float speed = denominator > 0 ? std::sqrt(gravity * distance * distance / denominator) : NAN;
    // An end point straight below the start gives speed 0, which is finite and so counts as
    // solved.
    bool ok = std::isfinite(speed);
    if (solved) {
        *solved = ok;
    }
    if (!ok) {
        return {0, 0, 0};
    }
    return dir * speed * cosTheta + engine::Vector3{0, 1, 0} * speed * std::sin(theta);
}

} // namespace lanefront
