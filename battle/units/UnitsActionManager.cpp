#include "battle/units/UnitsActionManager.h"

#include "battle/ActiveCardEffects.h"
#include "battle/units/UnitBase.h"
#include "engine/core/Format.h"

namespace lanefront {

const std::map<std::string, std::function<std::unique_ptr<UnitActionBase>()>>&
UnitsActionManager::ActionKinds() {
    static const std::map<std::string, std::function<std::unique_ptr<UnitActionBase>()>> kinds = {
        {"HitCloseToTargetUnitAction", [] { return std::make_unique<HitCloseToTargetUnitAction>(); }},
        {"ShotProjectileUnitAction", [] { return std::make_unique<ShotProjectileUnitAction>(); }},
        {"ShotGrenadeProjectileUnitAction",
         [] { return std::make_unique<ShotGrenadeProjectileUnitAction>(); }},
    };
    return kinds;
}

UnitsActionManager::UnitsActionManager() = default;

void UnitsActionManager::StartAction(UnitBase* actingUnit, HittableObject* target,
                                     const UnitActionDataBase* actionData) {
    if (!actingUnit || !target || !actionData) {
        return;
    }
    if (UnitActionBase* action = GetUnitActionFromPool(actionData->UnitActionClassName())) {
        action->DoAction(*actingUnit, *target, *actionData);
    }
}

UnitActionBase* UnitsActionManager::GetUnitActionFromPool(const std::string& actionName) {
    std::string fullName = engine::Format(UNIT_ACTION_NAMESPACE_HANDLER, actionName);
    auto it = usedActions_.find(fullName);
    return it != usedActions_.end() ? it->second.get() : CreateUnitAction(fullName);
}

UnitActionBase* UnitsActionManager::CreateUnitAction(const std::string& actionFullName) {
    auto kind = ActionKinds().find(actionFullName);
    std::unique_ptr<UnitActionBase>& slot = usedActions_[actionFullName];
    if (kind != ActionKinds().end()) {
        slot = kind->second();
    }
    return slot.get();
}

bool UnitsActionManager::HasDoubleAction(const UnitBase& actingUnit) const {
    if (actingUnit.CurrentTeam() == TeamsType::Enemy) {
        return false;
    }
    const ActiveCardEffects* effects = ActiveCardEffects::Current();
    if (!effects) {
        return false;
    }
    for (const DoubleActionEffectValues& e : effects->DoubleActionEffects()) {
        if (e.ClassToDoubleHit == actingUnit.CurrentClass()) {
            return true;
        }
    }
    return false;
}

} // namespace lanefront
