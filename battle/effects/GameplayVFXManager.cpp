/*
 * Plays battle particles at points given by the callers and reacts to unit deaths. Spawn and block
 * effects go through this component's own pools, hits through a helper with a pool per kind, and
 * coins through another helper. Initialize must run before deaths can drop coins, since it both
 * subscribes to the death event and builds the coin helper.
 */
#include "battle/effects/GameplayVFXManager.h"

#include "battle/GameplaySceneManager.h"
#include "battle/TeamsManager.h"
#include "battle/units/UnitBase.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"

namespace lanefront {

GameplayVFXManager::GameplayVFXManager() = default;

// Pools and helpers are Fresh: a clone makes its own.
GameplayVFXManager::GameplayVFXManager(const GameplayVFXManager& other) = default;

GameplayVFXManager::~GameplayVFXManager() = default;

void GameplayVFXManager::Initialize() {
    // The flag keeps a second call from subscribing twice, which would drop two coins per death.
    if (TeamsManager* teams = GameplaySceneManager::Teams(); teams && !listening_) {
        teams->OnUnitDieCallback.Subscribe(this, &GameplayVFXManager::UnitDieVfx);
        listening_ = true;
    }
    coinDropVfxHelper_ = std::make_unique<CoinDropVfxHelper>(coinDropTemplate, groundTransform.Get());
    // The helper gets its own copy of the template list, so templates added to this component
    // afterwards do not reach it.
    hitParticleVfxHelper_ = std::make_unique<HitParticleVfxHelper>(particleHitTemplates);
}

void GameplayVFXManager::OnDestroy() {
    if (TeamsManager* teams = GameplaySceneManager::Teams(); teams && listening_) {
        teams->OnUnitDieCallback.UnsubscribeAll(this);
    }
    listening_ = false;
}

void GameplayVFXManager::ShowSpawnParticle(const engine::Vector3& worldPosition) {
    // The lambda runs only when no pooled particle is free, so most plays need no clone once the
    // pool has grown.
    PlayFromPool(spawnUnitParticleInstances_, worldPosition,
                 [&] { return CloneParticle(spawnUnitParticle, worldPosition); });
}

void GameplayVFXManager::ShowHitParticle(const engine::Vector3& worldPosition, ProjectileHitType hitType) {
    if (hitType == ProjectileHitType::NONE) {
        return;
    }
    // A hit can be shown before Initialize has run; the helper is then made on demand.
    if (!hitParticleVfxHelper_) {
        hitParticleVfxHelper_ = std::make_unique<HitParticleVfxHelper>(particleHitTemplates);
    }
    hitParticleVfxHelper_->ShowHitParticle(worldPosition, hitType);
}

void GameplayVFXManager::OnUnitBlockVfx(UnitBase& unit) {
    engine::Vector3 at = unit.GetTransform().GetPosition();
    float heading = unit.GetTransform().GetEulerAngles().y;
    PlayFromPool(
        blockParticleInstances_, at, [&] { return CloneParticle(blockHitParticle, at); },
        [heading](engine::Transform& t) {
            engine::Vector3 euler = t.GetEulerAngles();
            // Only the heading is taken from the unit; the x and z angles stay as the particle has
            // them, so the effect keeps its template's tilt.
            euler.y = heading;
            t.SetEulerAngles(euler);
        });
}

void GameplayVFXManager::UnitDieVfx(UnitBase* unit) {
    // Player units die without a coin.
    if (unit && unit->CurrentTeam() == TeamsType::Enemy && coinDropVfxHelper_) {
        coinDropVfxHelper_->SpawnCoinDrop(unit->GetTransform());
    }
}

} // namespace lanefront
