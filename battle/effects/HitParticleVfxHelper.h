#pragma once
// The hit and explosion particles of the projectiles: one pool per projectile kind, created on
// its first use and grown only when every particle of it is still playing.

#include <functional>
#include <map>
#include <vector>

#include "core/SharedTypes.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {
class ObjectTemplate;
class ParticleSystem;
class Transform;
} // namespace engine

namespace lanefront {

using ParticlePool = std::vector<engine::Ref<engine::ParticleSystem>>;

// The first particle of the pool that has finished, or a new one from `make` added to the pool
// (null when `make` gives none). The particle is activated, moved to `at`, given the rest of
// its pose by `place` when there is one, and played.
engine::ParticleSystem* PlayFromPool(ParticlePool& pool, const engine::Vector3& at,
                                     const std::function<engine::ParticleSystem*()>& make,
                                     const std::function<void(engine::Transform&)>& place = {});
// Clones a template at a point and returns its particle system (on the root or below).
engine::ParticleSystem* CloneParticle(const engine::ObjectTemplate* particleTemplate,
                                      const engine::Vector3& at);

class HitParticleVfxHelper {
public:
    explicit HitParticleVfxHelper(std::vector<const engine::ObjectTemplate*> templates);

    void ShowHitParticle(const engine::Vector3& worldPosition, ProjectileHitType hitType);
    // The pool of a kind, or null before its first use.
    const ParticlePool* Instances(ProjectileHitType hitType) const;

private:
    const engine::ObjectTemplate* TemplateFor(ProjectileHitType hitType) const;

    std::vector<const engine::ObjectTemplate*> hitParticlesTemplates_;
    std::map<ProjectileHitType, ParticlePool> particleInstances_;
};

} // namespace lanefront
