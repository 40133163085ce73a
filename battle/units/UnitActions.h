#pragma once
// The attack family: the authored data of an attack and the stateless action that performs it.
// A data kind's action is named after its registered "type" with "Data" removed; the pairs are
// listed once, in the action table (UnitActionKinds, in the game's registration file).
//   [SECTION] data:    UnitActionDataBase and its three kinds
//   [SECTION] actions: UnitActionBase and its three kinds

#include <string>

#include "catalog/UnitActionDataBase.h"
#include "engine/data/BehaviourTable.h"

namespace engine {
class ObjectTemplate;
}

namespace lanefront {

class HittableObject;
class UnitBase;

// [SECTION] data

class HitCloseToTargetUnitActionData : public UnitActionDataBase {
public:
    void Read(engine::ObjectReader&) override {}
};

class ShotProjectileUnitActionData : public UnitActionDataBase {
public:
    void Read(engine::ObjectReader& reader) override;
    // A template without a projectile could not be fired.
    void Validate(engine::Validator& validator) const override;
    const engine::ObjectTemplate* projectile = nullptr; // carries a ProjectileBase
};

class ShotGrenadeProjectileUnitActionData : public UnitActionDataBase {
public:
    void Read(engine::ObjectReader& reader) override;
    void Validate(engine::Validator& validator) const override;
    const engine::ObjectTemplate* projectile = nullptr; // a grenade carrying a ProjectileBase
};

// [SECTION] actions

class UnitActionBase {
public:
    virtual ~UnitActionBase() = default;
    virtual void DoAction(UnitBase& owner, HittableObject& target, const UnitActionDataBase& data) const = 0;
};

// A melee blow: lands wherever the target is.
class HitCloseToTargetUnitAction : public UnitActionBase {
public:
    void DoAction(UnitBase& owner, HittableObject& target, const UnitActionDataBase& data) const override;
};

// A straight projectile from the chest point.
class ShotProjectileUnitAction : public UnitActionBase {
public:
    void DoAction(UnitBase& owner, HittableObject& target, const UnitActionDataBase& data) const override;
};

// A thrown grenade from the unit's own position.
class ShotGrenadeProjectileUnitAction : public UnitActionBase {
public:
    void DoAction(UnitBase& owner, HittableObject& target, const UnitActionDataBase& data) const override;
};

// The action table: every attack data kind and its action, by name.
using UnitActionKindTable = engine::BehaviourTable<UnitActionDataBase, UnitActionBase>;
const UnitActionKindTable& UnitActionKinds();

} // namespace lanefront
