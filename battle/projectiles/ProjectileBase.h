#pragma once
// What every projectile knows of the shot that made it: where the shooter stood and aimed, and
// the shooter's side, kind and damage at that moment. It keeps flying after its shooter dies.

#include "audio/AudioData.h"
#include "core/SharedTypes.h"
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace lanefront {

class HittableObject;
class UnitBase;

class ProjectileBase : public engine::Component {
public:
    ProjectileHitType HitType = ProjectileHitType::NONE; // which hit particle shows

    engine::Vector3 TargetViewPosition{0, 0, 0};
    engine::Vector3 OwnerPosition{0, 0, 0};
    float OwnerAttackStats = 0; // the damage of each hit
    // A shot no unit fires (the air strike's rocket) keeps these: a player's shot, which hurts
    // only enemies and counts as a Rifleman's for the cards that look at the shooter's kind.
    TeamsType OwnerTeam = TeamsType::Player;
    UnitClass OwnerClass = UnitClass::Rifleman;
    UnitRangeClass OwnerRangeClass = UnitRangeClass::Melee;
    float maxDistanceToDestroy = 0; // from OwnerPosition

    // How far past its range a shot may still fly.
    static constexpr float EXTRA_FLIGHT_DISTANCE = 7.0f;

    virtual void Shot(UnitBase& ownerUnit, HittableObject& target);
    // A shot without a target, along a direction (the air strike).
    virtual void ShotDirection(const engine::Vector3& /*shootDirection*/, float /*damage*/) {}
    virtual void OnHit(HittableObject& target) = 0;

    bool IsRemoved() const { return removed_; }

protected:
    // Marks the projectile spent and destroys its object at the end of the frame.
    void RemoveProjectile();
    void ShowHitParticle() const;
    static void PlayExplosionSound(AudioKey audioKey);

private:
    bool removed_ = false;
};

// Sets `projectile`'s object position to the shooter's shoot point (its own transform when it
// has none) and returns that point.
engine::Vector3 MoveToShootPoint(ProjectileBase& projectile, UnitBase& ownerUnit);

// The hittable object a collider belongs to, or null.
HittableObject* HittableOf(const engine::Component& collider);

} // namespace lanefront
