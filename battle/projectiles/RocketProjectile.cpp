/*
 * Adds an explosion and a ground check to the simple bullet's flight. Touching an opponent or the
 * ground leads to the same area damage, after which the rocket is marked removed and stops
 * running.
 */
#include "battle/projectiles/RocketProjectile.h"

#include "battle/GameplaySceneManager.h"
#include "battle/HittableObject.h"
#include "battle/units/CombatManager.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace lanefront {

void RocketProjectile::UpdateProjectile() {
    SimpleProjectile::UpdateProjectile();
    // The base step may have ended the flight by age, distance or a hit; going on could set off a
    // second explosion.
    if (IsRemoved() || !isRunning) {
        return;
    }
    engine::RaycastHit hit;
    // Sweeps the distance of one more step ahead, so a fast rocket does not slip through thin
    // ground between frames: at 50 metres per second and 0.02 seconds it looks 1 metre ahead.
    if (engine::Physics::SphereCast(GetTransform().GetPosition(), minDistanceToHitEnemy,
                                    engine::Normalized(projectileDirection),
                                    projectileSpeed * engine::App::Get().DeltaTime(), groundLayer, hit)) {
        OnHitGround();
    }
}

void RocketProjectile::OnHit(HittableObject&) {
    elapsedTime = 0;
    PlayExplosionSound(EXPLOSION_AUDIO_KEY);
    ShowHitParticle();
    HitTargetsInExplosionRadius();
    // Hides the rocket at once, since its destruction waits for the end of the frame.
    GetGameObject().SetActive(false);
    RemoveProjectile();
    isRunning = false;
}

void RocketProjectile::OnHitGround() {
    ShowHitParticle();
    HitTargetsInExplosionRadius();
    RemoveProjectile();
    isRunning = false;
}

void RocketProjectile::HitTargetsInExplosionRadius() {
    CombatManager* combat = GameplaySceneManager::Combat();
    if (!combat) {
        return;
    }
    float radius = combat->GetExplosionRadiusWithEffects(explosionRadius, OwnerClass, OwnerTeam);
    for (engine::Collider* collider :
         engine::Physics::OverlapSphere(GetTransform().GetPosition(), radius, targetLayer)) {
        HittableObject* hittable = HittableOf(*collider);
        // The rocket filters out its own side before asking the combat manager for a blow.
        if (hittable && hittable->CurrentTeam() != OwnerTeam) {
            combat->HitOpponent(OwnerClass, OwnerTeam, OwnerRangeClass, OwnerAttackStats, hittable);
        }
    }
}

} // namespace lanefront
