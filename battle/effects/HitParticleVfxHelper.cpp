/*
 * Reuses finished particle systems and clones new ones when none is free. ShowHitParticle picks
 * the pool of the hit kind and hands it to PlayFromPool, which calls back into CloneParticle and
 * TemplateFor only if it has to grow the pool. Pools hold references and never shrink, so entries
 * whose particle has been destroyed are passed over.
 */
#include "battle/effects/HitParticleVfxHelper.h"

#include "battle/effects/ProjectileHitParticle.h"
#include "core/GameInstantiator.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace lanefront {

engine::ParticleSystem* PlayFromPool(ParticlePool& pool, const engine::Vector3& at,
                                     const std::function<engine::ParticleSystem*()>& make,
                                     const std::function<void(engine::Transform&)>& place) {
    engine::ParticleSystem* particle = nullptr;
    for (const engine::Ref<engine::ParticleSystem>& pooled : pool) {
        // The reference is tested first because a pooled particle may have been destroyed since
        // its last use; such an entry stays in the list but is never picked.
        if (pooled && !pooled->IsAlive()) {
            particle = pooled.Get();
            break;
        }
    }
    if (!particle) {
        particle = make();
        // Nothing is added to the pool when the maker fails, so a missing template leaves no empty
        // entries behind.
        if (!particle) {
            return nullptr;
        }
        pool.emplace_back(particle);
    }
    particle->GetGameObject().SetActive(true);
    // A reused particle still stands where it last played, so it is moved on every play; for a
    // fresh clone this repeats the position it was made with.
    particle->GetTransform().SetPosition(at);
    if (place) {
        place(particle->GetTransform()); // before Play: its first burst leaves at once
    }
    particle->Play();
    return particle;
}

engine::ParticleSystem* CloneParticle(const engine::ObjectTemplate* particleTemplate,
                                      const engine::Vector3& at) {
    if (!particleTemplate) {
        return nullptr;
    }
    // The template's own tilt is kept (a block ring lying flat, a spray pointing up).
    const engine::GameObject& root = particleTemplate->Root();
    auto* clone = GameInstantiator::OverrideInstantiate<engine::GameObject>(
        &root, at, root.GetTransform().GetRotation());
    // A marked template may name its particle system explicitly, and that choice goes before a
    // search of the hierarchy.
    if (auto* hit = clone->GetComponent<ProjectileHitParticle>()) {
        return hit->Particle();
    }
    return clone->GetComponentInChildren<engine::ParticleSystem>(true);
}

HitParticleVfxHelper::HitParticleVfxHelper(std::vector<const engine::ObjectTemplate*> templates)
    : hitParticlesTemplates_(std::move(templates)) {}

const engine::ObjectTemplate* HitParticleVfxHelper::TemplateFor(ProjectileHitType hitType) const {
    for (const engine::ObjectTemplate* t : hitParticlesTemplates_) {
        // Null entries and templates without a marker are skipped, so gaps in the list are
        // harmless; if two templates carry the same kind, the first one wins.
        const ProjectileHitParticle* marker = t ? t->Root().GetComponent<ProjectileHitParticle>() : nullptr;
        if (marker && marker->HitType() == hitType) {
            return t;
        }
    }
    return nullptr;
}

void HitParticleVfxHelper::ShowHitParticle(const engine::Vector3& worldPosition, ProjectileHitType hitType) {
    // Indexing creates an empty pool on the first use of a kind, and that pool remains even if no
    // template is found for it.
    ParticlePool& pool = particleInstances_[hitType];
    PlayFromPool(pool, worldPosition, [&] { return CloneParticle(TemplateFor(hitType), worldPosition); });
}

const ParticlePool* HitParticleVfxHelper::Instances(ProjectileHitType hitType) const {
    // Uses find rather than indexing, so asking about a kind does not create its pool.
    auto it = particleInstances_.find(hitType);
    return it == particleInstances_.end() ? nullptr : &it->second;
}

} // namespace lanefront
