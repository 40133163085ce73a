#pragma once
// Runs units' attacks: one shared, stateless action object per action class, found by the name
// the action table gives the attack's data.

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
    // Null when no action class has that name (the asset check refuses such data at load).
    UnitActionBase* GetUnitActionFromPool(const std::string& actionName);
    UnitActionBase* CreateUnitAction(const std::string& actionFullName);
    bool HasDoubleAction(const UnitBase& actingUnit) const;

    size_t UsedActionCount() const { return usedActions_.size(); }

private:
    std::map<std::string, std::unique_ptr<UnitActionBase>> usedActions_;
};

} // namespace lanefront
