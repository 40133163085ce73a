#pragma once
// A grenade thrown at a fixed angle onto the target's position under gravity. It explodes on
// touching anything on its layers, its own side included, and hurts only the other side.

#include "battle/projectiles/ProjectileBase.h"
#include "engine/physics/Layers.h"

namespace lanefront {

class SimpleGrenadeProjectile : public ProjectileBase {
    LF_COMPONENT(SimpleGrenadeProjectile)
public:
    static constexpr AudioKey EXPLOSION_AUDIO_KEY = AudioKey::Explosion_2;
    static constexpr float CONTACT_RADIUS = 0.1f;

    // --- authored ---
    float throwAngle = 45; // degrees above the horizontal
    float explosionRadius = 2;
    engine::LayerMask groundLayer = engine::Layers::NONE;
    engine::LayerMask targetLayer = engine::Layers::NONE;

    // --- run time ---
    engine::Vector3 velocity{0, 0, 0};
    float gravity = 9.81f; // magnitude of the world's vertical gravity, read at start
    float elapsedTime = 0;

    // A target too high for the angle gets the grenade dropped on it, exploding on the next step.
    void Shot(UnitBase& ownerUnit, HittableObject& target) override;
    void OnHit(HittableObject& target) override;
    void OnHitGround();

    void Start() override;
    void Update() override;

private:
    bool TryHit();
    void SimulateProjectile(float dt);

    bool dropOnTarget_ = false; // the throw had no solution
};

} // namespace lanefront
