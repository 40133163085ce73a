#pragma once
// Everything a blow can land on: the two bases and every unit.

#include "core/SharedTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace lanefront {

class UnitBase;

class HittableObject : public engine::Component {
public:
    virtual TeamsType CurrentTeam() const = 0;
    virtual UnitClass CurrentClass() const = 0;
    virtual UnitRangeClass RangeClass() const = 0;
    // `unitTeam` is the hitting side; the combat rules decided that the blow lands.
    virtual void GetHit(TeamsType unitTeam, float damage) = 0;
    // Called instead of GetHit when the blow was blocked.
    virtual void OnBlockHit() {}
    virtual bool CanGetHitBy(const UnitBase* hittingUnit) const = 0;
    // What projectiles aim at.
    virtual engine::Transform& GetViewTransform() { return GetTransform(); }
};

} // namespace lanefront
