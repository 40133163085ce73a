#pragma once
// The battle's particle effects: spawn, block and projectile hits, each from a pool that only
// grows when all its particles are still playing; the material of a hit flash; and the death
// listener that drops an enemy's coin.

#include <memory>
#include <vector>

#include "battle/CoinDropVfxHelper.h"
#include "battle/effects/HitParticleVfxHelper.h"
#include "core/SharedTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Fresh.h"
#include "engine/core/Object.h"

namespace engine {
class Material;
class ObjectTemplate;
class ParticleSystem;
class Transform;
} // namespace engine

namespace lanefront {

class UnitBase;

class GameplayVFXManager : public engine::Component {
    LF_COMPONENT(GameplayVFXManager)
public:
    GameplayVFXManager();
    GameplayVFXManager(const GameplayVFXManager& other);
    ~GameplayVFXManager() override;

    // "Particles"
    const engine::ObjectTemplate* spawnUnitParticle = nullptr;
    const engine::ObjectTemplate* blockHitParticle = nullptr;
    // "HIT"
    std::vector<const engine::ObjectTemplate*> particleHitTemplates; // one per projectile kind
    std::shared_ptr<engine::Material> hitUnitMaterial;
    // "CoinDrop"
    const engine::ObjectTemplate* coinDropTemplate = nullptr;
    engine::Ref<engine::Transform> groundTransform;

    const std::shared_ptr<engine::Material>& HitUnitMaterial() const { return hitUnitMaterial; }

    // Last of the battle's set-up: listens to deaths after the kill counter.
    void Initialize();
    void ShowSpawnParticle(const engine::Vector3& worldPosition);
    void ShowHitParticle(const engine::Vector3& worldPosition, ProjectileHitType hitType);
    void OnUnitBlockVfx(UnitBase& unit);
    void UnitDieVfx(UnitBase* unit);

    HitParticleVfxHelper* HitParticles() const { return hitParticleVfxHelper_.get(); }
    CoinDropVfxHelper* CoinDrops() const { return coinDropVfxHelper_.get(); }
    const ParticlePool& SpawnUnitParticleInstances() const { return spawnUnitParticleInstances_; }
    const ParticlePool& BlockParticleInstances() const { return blockParticleInstances_; }

    void OnDestroy() override;

private:
    engine::Fresh<std::unique_ptr<CoinDropVfxHelper>> coinDropVfxHelper_;
    engine::Fresh<std::unique_ptr<HitParticleVfxHelper>> hitParticleVfxHelper_;
    engine::Fresh<ParticlePool> spawnUnitParticleInstances_;
    engine::Fresh<ParticlePool> blockParticleInstances_;
    engine::Fresh<bool> listening_;
};

} // namespace lanefront
