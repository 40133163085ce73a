#pragma once
// Marks a hit-particle template with the projectile kind it shows.

#include "core/SharedTypes.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"

namespace lanefront {

class ProjectileHitParticle : public engine::Component {
    LF_COMPONENT(ProjectileHitParticle)
public:
    ProjectileHitType hitType = ProjectileHitType::NONE;
    engine::Ref<engine::ParticleSystem> particle; // empty: the first particle system on or below

    ProjectileHitType HitType() const { return hitType; }
    engine::ParticleSystem* Particle() const {
        return particle ? particle.Get()
                        : GetGameObject().GetComponentInChildren<engine::ParticleSystem>(true);
    }
};

} // namespace lanefront
