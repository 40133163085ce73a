/*
 * Gives projectiles their common steps: copying the shooter's data at the moment of the shot,
 * one-time removal, the hit effects, and finding the object behind a collider.
 */
#include "battle/projectiles/ProjectileBase.h"

#include "audio/AudioManager.h"
#include "battle/GameplaySceneManager.h"
#include "battle/HittableObject.h"
#include "battle/effects/GameplayVFXManager.h"
#include "battle/units/UnitBase.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"

namespace lanefront {

// Copies values and keeps no link to the shooter, so later steps need not ask a unit that may be
// dead. Overrides call this first and then set their own flight.
void ProjectileBase::Shot(UnitBase& ownerUnit, HittableObject& target) {
    TargetViewPosition = target.GetViewTransform().GetPosition();
    OwnerPosition = ownerUnit.GetTransform().GetPosition();
    OwnerAttackStats = ownerUnit.CurrentStats.Attack;
    OwnerTeam = ownerUnit.CurrentTeam();
    OwnerClass = ownerUnit.CurrentClass();
    OwnerRangeClass = ownerUnit.RangeClass();
    // A range of 10 lets the shot fly 17 metres from OwnerPosition.
    maxDistanceToDestroy = ownerUnit.CurrentStats.RangeToHit + EXTRA_FLIGHT_DISTANCE;
}

void ProjectileBase::RemoveProjectile() {
    if (removed_) {
        return;
    }
    // Set at once, while the object itself lasts until the end of the frame; code running in
    // between must ask IsRemoved().
    removed_ = true;
    engine::App::Get().Destroy(&GetGameObject());
}

void ProjectileBase::ShowHitParticle() const {
    if (GameplayVFXManager* vfx = GameplaySceneManager::Vfx()) {
        vfx->ShowHitParticle(GetTransform().GetPosition(), HitType);
    }
}

void ProjectileBase::PlayExplosionSound(AudioKey audioKey) {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayOneShotSound(audioKey, -1, false, false, std::nullopt);
    }
}

engine::Vector3 MoveToShootPoint(ProjectileBase& projectile, UnitBase& ownerUnit) {
    engine::Transform* point = ownerUnit.ShootSpawnPoint();
    engine::Vector3 at = point ? point->GetPosition() : ownerUnit.GetTransform().GetPosition();
    projectile.GetTransform().SetPosition(at);
    return at;
}

HittableObject* HittableOf(const engine::Component& collider) {
    return collider.GetGameObject().GetComponent<HittableObject>();
}

} // namespace lanefront
