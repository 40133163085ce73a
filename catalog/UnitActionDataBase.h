#pragma once
// The base of every attack description a unit kind names (its "baseAttackAction"). The catalog
// refers to attacks only through this base; the kinds and the actions that perform them are the
// battle's (battle/units/UnitActions.h).

#include <string>

#include "engine/data/DataAsset.h"

namespace lanefront {

class UnitActionDataBase : public engine::DataAsset {
public:
    // This data's class name with every "Data" removed.
    std::string UnitActionClassName() const;
    virtual const char* DataClassName() const = 0;
};

} // namespace lanefront
