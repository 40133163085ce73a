#pragma once
// Ballistic launches through a chosen apex: the velocity and flight time of a throw whose
// highest point lies `height` above the start. They need height > 0 and an apex above the end
// point; outside that they give a zero launch instead of not-a-number values.

#include "engine/math/Math.h"

namespace lanefront {

struct LaunchData {
    engine::Vector3 initialVelocity{0, 0, 0};
    float timeToTarget = 0; // seconds
};

class ProjectileHelperCalculations {
public:
    // Under the world's gravity (its length; a normal, downward world gives an upward launch).
    static LaunchData CalculateLaunchData(float height, const engine::Vector3& startPos,
                                          const engine::Vector3& endPos);
    // Under a signed vertical gravity: negative pulls down.
    static LaunchData CalculateLaunchData(float height, float gravity, const engine::Vector3& startPos,
                                          const engine::Vector3& endPos);
    // Leads a target moving at `objectVelocity`: the flight time is that of a throw at `endPos`,
    // the aim is where the target will be then (written to `futureEndPosition`).
    static LaunchData CalculateLaunchDataForMovingTarget(float height, const engine::Vector3& startPos,
                                                         const engine::Vector3& endPos,
                                                         const engine::Vector3& objectVelocity,
                                                         engine::Vector3& futureEndPosition);
    // The first form with an explicit gravity length (tests, tools).
    static LaunchData CalculateLaunchDataWithGravityLength(float height, float g,
                                                           const engine::Vector3& startPos,
                                                           const engine::Vector3& endPos);
};

} // namespace lanefront
