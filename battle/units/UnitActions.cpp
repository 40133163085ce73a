/*
 * Reads and checks the authored data of attacks and carries the attacks out. Melee goes straight
 * to the CombatManager, while the two projectile actions create an object from a template and hand
 * it the shooter and the target. Actions keep no state, so what varies between attacks comes from
 * the owner, the target and the data passed in.
 */
#include "battle/units/UnitActions.h"

#include "battle/GameplaySceneManager.h"
#include "battle/projectiles/ProjectileBase.h"
#include "battle/units/CombatManager.h"
#include "battle/units/UnitBase.h"
#include "core/GameInstantiator.h"
#include "engine/core/GameObject.h"
#include "engine/data/ObjectReader.h"

namespace lanefront {

// The name is looked up in the action table from the data object's own kind, so it is not stored
// in the data.
std::string UnitActionDataBase::UnitActionClassName() const {
    return UnitActionKinds().NameOf(*this);
}

void UnitActionDataBase::Validate(engine::Validator& validator) const {
    UnitActionKinds().Check(*this, validator, "unit action");
}

void ShotProjectileUnitActionData::Read(engine::ObjectReader& reader) {
    reader.Required("projectile", projectile);
}

void ShotGrenadeProjectileUnitActionData::Read(engine::ObjectReader& reader) {
    reader.Required("projectile", projectile);
}

namespace {
// The component must sit on the template's root object, since that is where this looks. A null
// template raises no error here.
void CheckProjectileTemplate(const engine::ObjectTemplate* projectile, engine::Validator& validator) {
    if (projectile && !projectile->Root().GetComponent<ProjectileBase>()) {
        validator.Error("projectile",
                        "template \"" + projectile->GetName() + "\" carries no projectile component");
    }
}
} // namespace

void ShotProjectileUnitActionData::Validate(engine::Validator& validator) const {
    // The base check covers the pairing with an action; overriding without this call would drop
    // it.
    UnitActionDataBase::Validate(validator);
    CheckProjectileTemplate(projectile, validator);
}

void ShotGrenadeProjectileUnitActionData::Validate(engine::Validator& validator) const {
    UnitActionDataBase::Validate(validator);
    CheckProjectileTemplate(projectile, validator);
}

// Attack is read when the blow lands, so a stat change during the wind-up counts. Outside a
// running battle, with no combat manager, nothing happens.
void HitCloseToTargetUnitAction::DoAction(UnitBase& owner, HittableObject& target,
                                          const UnitActionDataBase&) const {
    if (CombatManager* combat = GameplaySceneManager::Combat()) {
        combat->HitOpponent(owner.CurrentClass(), owner.CurrentTeam(), owner.RangeClass(),
                            owner.CurrentStats.Attack, &target);
    }
}

void ShotProjectileUnitAction::DoAction(UnitBase& owner, HittableObject& target,
                                        const UnitActionDataBase& data) const {
    // The cast is unchecked: this action must be given only its own data kind, which is what the
    // pairing in the action table provides.
    const engine::ObjectTemplate* projectile =
        static_cast<const ShotProjectileUnitActionData&>(data).projectile;
    if (!projectile) {
        return; // authored data always names one; code that built the data without it shoots nothing
    }
    // Spawned unrotated at the view transform; the heading is left to Shot, which receives the
    // target.
    ProjectileBase* shot = GameInstantiator::OverrideInstantiate<ProjectileBase>(
        &projectile->Root(), owner.GetViewTransform().GetPosition(), engine::Quaternions::Identity);
    shot->Shot(owner, target);
}

void ShotGrenadeProjectileUnitAction::DoAction(UnitBase& owner, HittableObject& target,
                                               const UnitActionDataBase& data) const {
    const engine::ObjectTemplate* projectile =
        static_cast<const ShotGrenadeProjectileUnitActionData&>(data).projectile;
    // As with the straight shot, data built without a template throws nothing.
    if (!projectile) {
        return;
    }
    // Starts from the unit's own transform, not the view transform used by the straight shot, so
    // the two launch points can differ.
    ProjectileBase* grenade = GameInstantiator::OverrideInstantiate<ProjectileBase>(
        &projectile->Root(), owner.GetTransform().GetPosition(), engine::Quaternions::Identity);
    grenade->Shot(owner, target);
}

} // namespace lanefront
