#pragma once
// The attack family: the authored data of an attack and the stateless action that performs it.
// A data kind names its action by its own class name with "Data" removed.
//   [SECTION] data:    the three kinds of UnitActionDataBase (catalog/UnitActionDataBase.h)
//   [SECTION] actions: UnitActionBase and its three kinds

#include <string>

#include "catalog/UnitActionDataBase.h"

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
    const char* DataClassName() const override { return "HitCloseToTargetUnitActionData"; }
};

class ShotProjectileUnitActionData : public UnitActionDataBase {
public:
    void Read(engine::ObjectReader& reader) override;
    // A template without a projectile could not be fired.
    void Validate(engine::Validator& validator) const override;
    const char* DataClassName() const override { return "ShotProjectileUnitActionData"; }
    const engine::ObjectTemplate* projectile = nullptr; // carries a ProjectileBase
};

class ShotGrenadeProjectileUnitActionData : public UnitActionDataBase {
public:
    void Read(engine::ObjectReader& reader) override;
    void Validate(engine::Validator& validator) const override;
    const char* DataClassName() const override { return "ShotGrenadeProjectileUnitActionData"; }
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

} // namespace lanefront
