#include "battle/units/UnitActions.h"

#include "battle/GameplaySceneManager.h"
#include "battle/units/CombatManager.h"
#include "battle/units/UnitBase.h"
#include "engine/data/ObjectReader.h"

namespace lanefront {

std::string UnitActionDataBase::UnitActionClassName() const {
    std::string name = DataClassName();
    for (size_t at = name.find("Data"); at != std::string::npos; at = name.find("Data")) {
        name.erase(at, 4);
    }
    return name;
}

void ShotProjectileUnitActionData::Read(engine::ObjectReader& reader) {
    reader.Optional("projectile", projectile);
}

void ShotGrenadeProjectileUnitActionData::Read(engine::ObjectReader& reader) {
    reader.Optional("projectile", projectile);
}

namespace {
void HitAtOnce(UnitBase& owner, HittableObject& target) {
    if (CombatManager* combat = GameplaySceneManager::Combat()) {
        combat->HitOpponent(owner.CurrentClass(), owner.CurrentTeam(), owner.RangeClass(),
                            owner.CurrentStats.Attack, &target);
    }
}
} // namespace

void HitCloseToTargetUnitAction::DoAction(UnitBase& owner, HittableObject& target,
                                          const UnitActionDataBase&) const {
    HitAtOnce(owner, target);
}

void ShotProjectileUnitAction::DoAction(UnitBase& owner, HittableObject& target,
                                        const UnitActionDataBase& data) const {
    // The flying projectile (cloned at the chest point, then Shot(owner, target)) comes with the
    // projectiles; its template is left empty until then.
    if (!static_cast<const ShotProjectileUnitActionData&>(data).projectile) {
        HitAtOnce(owner, target);
    }
}

void ShotGrenadeProjectileUnitAction::DoAction(UnitBase& owner, HittableObject& target,
                                               const UnitActionDataBase& data) const {
    if (!static_cast<const ShotGrenadeProjectileUnitActionData&>(data).projectile) {
        HitAtOnce(owner, target);
    }
}

} // namespace lanefront
