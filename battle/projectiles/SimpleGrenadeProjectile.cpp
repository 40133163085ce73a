/*
 * Flies a grenade along an arc that it integrates itself, frame by frame. Shot places it and sets
 * the velocity, Start reads the gravity, and each Update first looks for contact and then either
 * explodes or moves one step. The explosion hands the objects in its radius to OnHit one by one,
 * so OnHit here is a single blow and does not end the grenade.
 */
#include "battle/projectiles/SimpleGrenadeProjectile.h"

#include <cmath>

#include "battle/GameplaySceneManager.h"
#include "battle/HittableObject.h"
#include "battle/projectiles/ThrowProjectileHelper.h"
#include "battle/units/CombatManager.h"
#include "engine/core/App.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace lanefront {

void SimpleGrenadeProjectile::Shot(UnitBase& ownerUnit, HittableObject& target) {
    ProjectileBase::Shot(ownerUnit, target);
    engine::Vector3 from = MoveToShootPoint(*this, ownerUnit);
    engine::Vector3 to = target.GetViewTransform().GetPosition();
    bool solved = false;
    velocity = ThrowProjectileHelper::CalculateThrowVelocity(from, to, throwAngle, &solved);
    if (!solved) {
        // The target is too high for the throw angle (a hovering drone close by): rather than fly
        // a not-a-number path, the grenade drops onto the target and goes off there.
        GetTransform().SetPosition(to);
        velocity = {0, 0, 0};
        // Needed besides the zero velocity: TryHit reports nothing for a grenade at rest, so only
        // this flag makes the next Update explode.
        dropOnTarget_ = true;
    }
}

void SimpleGrenadeProjectile::Start() {
    gravity = std::abs(engine::Physics::Gravity().y);
    elapsedTime = 0;
}

void SimpleGrenadeProjectile::Update() {
    if (IsRemoved()) {
        return;
    }
    float dt = engine::App::Get().DeltaTime();
    // Contact is tested before moving, over the path of the coming step. The explosion is
    // therefore centred where the grenade is now, up to one step short of the contact: 0.2 metres
    // at speed 10 and 0.02 seconds.
    if (dropOnTarget_ || TryHit()) {
        OnHitGround();
        return;
    }
    SimulateProjectile(dt);
}

bool SimpleGrenadeProjectile::TryHit() {
    float speed = glm::length(velocity);
    // A grenade at rest has no direction to sweep, and the division below would be by zero.
    if (speed <= 0) {
        return false;
    }
    engine::RaycastHit hit;
    return engine::Physics::SphereCast(GetTransform().GetPosition(), CONTACT_RADIUS, velocity / speed,
                                       speed * engine::App::Get().DeltaTime(), groundLayer | targetLayer,
                                       hit);
}

void SimpleGrenadeProjectile::SimulateProjectile(float dt) {
    elapsedTime += dt;
    engine::Transform& t = GetTransform();
    // Moves with the speed from before this step's gravity. Rising at 10 with gravity 10 and a
    // step of 0.1, it climbs 1 metre and then slows to 9; swapping the two lines would lower the
    // arc.
    t.SetPosition(t.GetPosition() + velocity * dt);
    velocity += engine::Vector3{0, -1, 0} * gravity * dt;
}

void SimpleGrenadeProjectile::OnHitGround() {
    PlayExplosionSound(EXPLOSION_AUDIO_KEY);
    ShowHitParticle();
    if (CombatManager* combat = GameplaySceneManager::Combat()) {
        float radius = combat->GetExplosionRadiusWithEffects(explosionRadius, OwnerClass, OwnerTeam);
        for (engine::Collider* collider :
             engine::Physics::OverlapSphere(GetTransform().GetPosition(), radius, targetLayer)) {
            if (HittableObject* hittable = HittableOf(*collider)) {
                OnHit(*hittable);
            }
        }
    }
    // Runs even without a combat manager, so a grenade that has touched something ends in that
    // frame and cannot explode again.
    RemoveProjectile();
}

void SimpleGrenadeProjectile::OnHit(HittableObject& target) {
    // Same-side objects are turned away by the combat rules.
    if (CombatManager* combat = GameplaySceneManager::Combat()) {
        combat->HitOpponent(OwnerClass, OwnerTeam, OwnerRangeClass, OwnerAttackStats, &target);
    }
}

} // namespace lanefront
