/*
 * Routes an attack to the object that carries it out and tells whether a card doubles it.
 * StartAction takes the class name from the action data, finds or creates the one object of that
 * class and runs it. Since units share these objects, everything about a particular attack is
 * passed in as arguments.
 */
#include "battle/units/UnitsActionManager.h"

#include "battle/GameplaySceneManager.h"
#include "battle/units/UnitBase.h"
#include "engine/core/Format.h"
#include "roguelike/RoguelikeCardsHelper.h"

namespace lanefront {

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
    // The pattern is just "{0}", so the key equals the action name.
    std::string fullName = engine::Format(UNIT_ACTION_NAMESPACE_HANDLER, actionName);
    auto it = usedActions_.find(fullName);
    return it != usedActions_.end() ? it->second.get() : CreateUnitAction(fullName);
}

UnitActionBase* UnitsActionManager::CreateUnitAction(const std::string& actionFullName) {
    // The slot is inserted before creation, so an unknown name stays in the map as null and later
    // lookups return null without trying again. A direct call for a name already present replaces
    // its object and leaves older pointers to it dangling.
    std::unique_ptr<UnitActionBase>& slot = usedActions_[actionFullName];
    slot = UnitActionKinds().CreateByName(actionFullName);
    return slot.get();
}

bool UnitsActionManager::HasDoubleAction(const UnitBase& actingUnit) const {
    // Cards never double an enemy's attack; a debug team override counts here, as CurrentTeam
    // applies it.
    if (actingUnit.CurrentTeam() == TeamsType::Enemy) {
        return false;
    }
    const RoguelikeCardsHelperBase* cards = GameplaySceneManager::ActiveCards();
    if (!cards) {
        return false;
    }
    // NONE means every kind, as in every other card filter; one matching card is enough.
    bool doubled = false;
    cards->ForEachActiveEffect<DoubleActionCardEffect>([&](const DoubleActionCardEffect& e) {
        doubled = doubled || e.ClassToDoubleHit() == UnitClass::NONE ||
                  e.ClassToDoubleHit() == actingUnit.CurrentClass();
    });
    return doubled;
}

} // namespace lanefront
