#pragma once
// A straight-flying bullet: hits the first opposing objects it touches, pierces as many more as
// the penetration cards allow, and expires after a time without a hit or past a distance from
// where its shooter stood.

#include <vector>

#include "battle/projectiles/ProjectileBase.h"
#include "engine/core/Object.h"
#include "engine/physics/Layers.h"

namespace engine {
class Collider;
}

namespace lanefront {

class SimpleProjectile : public ProjectileBase {
    LF_COMPONENT(SimpleProjectile)
public:
    static constexpr float NO_DISTANCE_LIMIT = 2147483648.0f;

    // --- authored ---
    float minDistanceToHitEnemy = 0.3f; // radius of the hit test
    float projectileSpeed = 20;         // units per second
    float delayToDestroy = 1.5f;        // seconds of flight without a hit
    engine::LayerMask targetLayer = engine::Layers::NONE;

    // --- run time ---
    float elapsedTime = 0; // since the shot or the last hit
    engine::Vector3 projectileDirection{0, 0, 0};
    bool isRunning = true;
    std::vector<engine::Ref<HittableObject>> hitObjects; // each object is hit at most once

    void Shot(UnitBase& ownerUnit, HittableObject& target) override;
    void ShotDirection(const engine::Vector3& shootDirection, float damage) override;
    void OnHit(HittableObject& target) override;
    virtual void UpdateProjectile();

    // Sum of the penetration cards for the shooter's kind, whichever side shot.
    int GetPenetrationAmount() const;
    bool HasHit(const HittableObject& object) const;

    void Update() override;

protected:
    void TryHit();
    std::vector<engine::Collider*> found_; // reused by the per-frame query
};

} // namespace lanefront
