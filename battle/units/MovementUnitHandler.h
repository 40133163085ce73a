#pragma once
// Walks the unit toward its target to walk to, and stops it while it has something to fight.

#include <memory>

#include "battle/units/PathfindingUnit.h"
#include "battle/units/UnitHandlerBase.h"

namespace lanefront {

class MovementUnitHandler : public UnitHandlerBase {
public:
    MovementUnitHandler(UnitBase& unit, engine::NavMeshAgent* navMesh);

    bool IsMoving() const { return unitPathfinder_->IsMoving(); }
    PathfindingUnit& Pathfinder() const { return *unitPathfinder_; }

    void InitializeHandler() override;
    void UpdateHandler() override;

    bool CanMove() const;
    void StartMove();
    void StopMoving();
    void OnUpdateCurrentTarget();
    void OnUpdateSpeed() { unitPathfinder_->OnUpdateSpeed(); }
    void DisableMovement() { unitPathfinder_->DisableMovement(); }

private:
    std::unique_ptr<PathfindingUnit> unitPathfinder_;
};

} // namespace lanefront
