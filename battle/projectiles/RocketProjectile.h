#pragma once
// A bullet that explodes once: on touching an opposing object or the ground, it hurts every
// opposing object within its (card-boosted) radius.

#include "battle/projectiles/SimpleProjectile.h"

namespace lanefront {

class RocketProjectile : public SimpleProjectile {
    LF_COMPONENT(RocketProjectile)
public:
    static constexpr AudioKey EXPLOSION_AUDIO_KEY = AudioKey::Explosion_1;

    float explosionRadius = 2;
    engine::LayerMask groundLayer = engine::Layers::NONE;

    void UpdateProjectile() override;
    // The target passed in gets no blow of its own: only the explosion hurts.
    void OnHit(HittableObject& target) override;
    void OnHitGround();

private:
    void HitTargetsInExplosionRadius();
};

} // namespace lanefront
