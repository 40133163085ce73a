#pragma once
// The base of every attack description a unit kind names (its "baseAttackAction"). The catalog
// refers to attacks only through this base; the kinds and the actions that perform them are the
// battle's (battle/units/UnitActions.h).

#include <string>

#include "engine/data/DataAsset.h"

namespace lanefront {

class UnitActionDataBase : public engine::DataAsset {
public:
    // The name of the action that performs this attack (empty for a kind without one).
    std::string UnitActionClassName() const;
    // Refuses a data kind that has no action in the battle's action table.
    void Validate(engine::Validator& validator) const override;
};

} // namespace lanefront
