/*
 * Solves throws through a chosen apex. The flight time is the rise to the apex plus the fall to
 * the end point; the horizontal offset divided by that time gives the sideways speed, and the
 * height alone gives the upward speed. Impossible input is not tested beforehand: it turns into
 * not-a-number or infinite values, which Checked replaces with a zero launch. Callers can
 * therefore take a timeToTarget of 0 as "no solution".
 */
#include "battle/projectiles/ProjectileHelperCalculations.h"

#include <cmath>

#include "engine/physics/PhysicsWorld.h"

namespace lanefront {

namespace {
LaunchData Checked(const engine::Vector3& velocity, float time) {
    bool finite = std::isfinite(time) && std::isfinite(velocity.x) && std::isfinite(velocity.y) &&
                  std::isfinite(velocity.z) && time > 0;
    return finite ? LaunchData{velocity, time} : LaunchData{};
}

// With height 5, g 10 and an end point level with the start, rise and fall take 1 second each, so
// 2 in total. An end point above the apex makes the second root negative and the result
// not-a-number. The minus before g belongs to (delta.y - height), which is negative for a valid
// throw.
float FlightTime(float height, float g, const engine::Vector3& delta) {
    return std::sqrt(2 * height / g) + std::sqrt(2 * (delta.y - height) / -g);
}
} // namespace

LaunchData ProjectileHelperCalculations::CalculateLaunchData(float height, const engine::Vector3& startPos,
                                                             const engine::Vector3& endPos) {
    return CalculateLaunchDataWithGravityLength(height, glm::length(engine::Physics::Gravity()), startPos,
                                                endPos);
}

LaunchData ProjectileHelperCalculations::CalculateLaunchDataWithGravityLength(float height, float g,
                                                                              const engine::Vector3& startPos,
                                                                              const engine::Vector3& endPos) {
    engine::Vector3 delta = endPos - startPos;
    float time = FlightTime(height, g, delta);
    // For a positive g the sign is -1, so the subtraction below gives an upward speed. With g 10,
    // height 5 and 20 metres along x, the velocity is {10, 10, 0}.
    float sign = g <= 0 ? 1.0f : -1.0f;
    engine::Vector3 velocity = engine::Vector3{delta.x / time, 0, delta.z / time} -
                               sign * std::sqrt(2 * g * height) * engine::Vector3{0, 1, 0};
    return Checked(velocity, time);
}

LaunchData ProjectileHelperCalculations::CalculateLaunchData(float height, float gravity,
                                                             const engine::Vector3& startPos,
                                                             const engine::Vector3& endPos) {
    engine::Vector3 delta = endPos - startPos;
    // Here gravity carries its own sign, so the roots are arranged for a negative value: -10 with
    // height 5 gives the same 2 seconds as a length of 10 above. A positive gravity with a
    // positive height ends as a zero launch.
    float time = std::sqrt(-2 * height / gravity) + std::sqrt(2 * (delta.y - height) / gravity);
    float sign = gravity >= 0 ? 1.0f : -1.0f;
    engine::Vector3 velocity = engine::Vector3{delta.x / time, 0, delta.z / time} -
                               sign * std::sqrt(-2 * gravity * height) * engine::Vector3{0, 1, 0};
    return Checked(velocity, time);
}

LaunchData ProjectileHelperCalculations::CalculateLaunchDataForMovingTarget(
    float height, const engine::Vector3& startPos, const engine::Vector3& endPos,
    const engine::Vector3& objectVelocity, engine::Vector3& futureEndPosition) {
    float g = glm::length(engine::Physics::Gravity());
    // The time is solved once, for the target's present place, and not refined for the moved one.
    // With 2 seconds, a target at x = 20 moving at 3 is aimed at x = 26.
    float time = FlightTime(height, g, endPos - startPos);
    futureEndPosition = endPos + objectVelocity * time;
    engine::Vector3 aim = futureEndPosition - startPos;
    float sign = g <= 0 ? 1.0f : -1.0f;
    engine::Vector3 velocity = engine::Vector3{aim.x / time, 0, aim.z / time} -
                               sign * std::sqrt(2 * g * height) * engine::Vector3{0, 1, 0};
    LaunchData launch = Checked(velocity, time);
    if (launch.timeToTarget <= 0) {
        futureEndPosition = endPos; // no flight, so no later place to aim at
    }
    return launch;
}

} // namespace lanefront
