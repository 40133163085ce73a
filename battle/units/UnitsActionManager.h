#pragma once
// Runs units' attacks: one shared, stateless action object per action class, found by the name
// that the attack's data gives.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "battle/units/UnitActions.h"

namespace lanefront {

class UnitsActionManager {
public:
    static constexpr const char* UNIT_ACTION_NAMESPACE_HANDLER = "{0}"; // actions live in no namespace

    UnitsActionManager();

    void StartAction(UnitBase* actingUnit, HittableObject* target, const UnitActionDataBase* actionData);
    // Null when no action class has that name.
    UnitActionBase* GetUnitActionFromPool(const std::string& actionName);
    UnitActionBase* CreateUnitAction(const std::string& actionFullName);
    bool HasDoubleAction(const UnitBase& actingUnit) const;

    size_t UsedActionCount() const { return usedActions_.size(); }

    // The registration table of the action classes, by name.
    static const std::map<std::string, std::function<std::unique_ptr<UnitActionBase>()>>& ActionKinds();

private:
    std::map<std::string, std::unique_ptr<UnitActionBase>> usedActions_;
};

} // namespace lanefront
