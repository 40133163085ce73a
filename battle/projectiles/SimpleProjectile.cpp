/*
 * Flies a bullet in a straight line until it is spent. Shot or ShotDirection sets the direction
 * and limits; each Update then ages it, checks its distance, moves it and looks for opponents
 * around it. hitObjects serves two ends: it stops a second blow to the same object, and its size
 * is compared with the penetration from the active cards to decide whether the bullet flies on.
 */
#include "battle/projectiles/SimpleProjectile.h"

#include "battle/GameplaySceneManager.h"
#include "battle/HittableObject.h"
#include "battle/units/CombatManager.h"
#include "battle/units/UnitBase.h"
#include "engine/core/App.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "roguelike/RoguelikeCardsHelper.h"

namespace lanefront {

void SimpleProjectile::Shot(UnitBase& ownerUnit, HittableObject& target) {
    ProjectileBase::Shot(ownerUnit, target);
    engine::Vector3 from = MoveToShootPoint(*this, ownerUnit);
    engine::Vector3 offset = TargetViewPosition - from;
    // A target right at the muzzle gives no direction; the bullet then stays in place and can
    // still hit by overlap.
    projectileDirection = glm::length(offset) < 0.00001f ? engine::Vector3{0, 0, 0} : glm::normalize(offset);
}

void SimpleProjectile::ShotDirection(const engine::Vector3& shootDirection, float damage) {
    projectileDirection = engine::Normalized(shootDirection);
    // OwnerPosition is not set on this path, so a distance from it would mean nothing; a hit or
    // the age limit ends the flight instead.
    maxDistanceToDestroy = NO_DISTANCE_LIMIT;
    // A point far ahead on the line, for the LookAt of each step. The object must already stand at
    // its start.
    TargetViewPosition = GetTransform().GetPosition() + 100.0f * projectileDirection;
    OwnerAttackStats = damage;
}

void SimpleProjectile::Update() {
    if (isRunning && !IsRemoved()) {
        UpdateProjectile();
    }
}

void SimpleProjectile::UpdateProjectile() {
    float dt = engine::App::Get().DeltaTime();
    elapsedTime += dt;
    // The age counts from the last hit, as OnHit sets it back to 0, so a penetrating bullet gets
    // the full time again.
    if (elapsedTime >= delayToDestroy) {
        RemoveProjectile();
        return;
    }
    engine::Transform& t = GetTransform();
    // Checked before the move, so the bullet can pass the limit by up to one step.
    if (engine::Distance(OwnerPosition, t.GetPosition()) > maxDistanceToDestroy) {
        RemoveProjectile();
        return;
    }
    t.SetPosition(t.GetPosition() + projectileDirection * projectileSpeed * dt);
    t.LookAt(TargetViewPosition);
    TryHit();
}

void SimpleProjectile::TryHit() {
    engine::Physics::OverlapSphereNonAlloc(GetTransform().GetPosition(), minDistanceToHitEnemy, found_,
                                           targetLayer);
    for (engine::Collider* collider : found_) {
        // OnHit may spend the bullet in mid-loop. Without this test a bullet with no penetration
        // that overlaps two opponents would hurt both.
        if (IsRemoved()) {
            return;
        }
        HittableObject* hittable = HittableOf(*collider);
        if (hittable && hittable->CurrentTeam() != OwnerTeam && !HasHit(*hittable)) {
            OnHit(*hittable);
        }
    }
}

bool SimpleProjectile::HasHit(const HittableObject& object) const {
    for (const engine::Ref<HittableObject>& hit : hitObjects) {
        if (hit.Get() == &object) {
            return true;
        }
    }
    return false;
}

// Adds up the active cards that name no class or the shooter's class. It is asked at each hit, so
// the cards active at that moment count, not those at the shot.
int SimpleProjectile::GetPenetrationAmount() const {
    int amount = 0;
    if (const RoguelikeCardsHelperBase* cards = GameplaySceneManager::ActiveCards()) {
        cards->ForEachActiveEffect<ProjectilePenetrationCardEffect>(
            [&](const ProjectilePenetrationCardEffect& e) {
                if (e.AffectedClass() == UnitClass::NONE || e.AffectedClass() == OwnerClass) {
                    amount += e.AmountToIncrease();
                }
            });
    }
    return amount;
}

void SimpleProjectile::OnHit(HittableObject& target) {
    // Recorded before the size is compared below, so the present hit counts. With penetration 0
    // the first hit ends the bullet (0 < 1); with 1 it survives the first (1 < 1 fails) and ends
    // at the second.
    hitObjects.emplace_back(&target);
    elapsedTime = 0;
    if (CombatManager* combat = GameplaySceneManager::Combat()) {
        combat->HitOpponent(OwnerClass, OwnerTeam, OwnerRangeClass, OwnerAttackStats, &target);
    }
    int penetration = GetPenetrationAmount();
    ShowHitParticle();
    if (penetration < static_cast<int>(hitObjects.size())) {
        isRunning = false;
        RemoveProjectile();
    }
}

} // namespace lanefront
