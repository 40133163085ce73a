/*
 * Keeps a target transform and a moving flag, and translates both into calls on the navigation
 * agent. The agent is optional: without one the flag still changes, but nothing walks.
 */
#include "battle/units/PathfindingUnit.h"

#include "battle/units/UnitBase.h"
#include "engine/nav/NavMeshAgent.h"

namespace lanefront {

PathfindingUnit::PathfindingUnit(engine::NavMeshAgent* navMesh, UnitBase& unit)
    : unit_(&unit), ownerTransform_(&unit.GetTransform()), unitNavmesh_(navMesh) {
    // Gives the agent its speed at once; later stat changes need another call.
    OnUpdateSpeed();
}

void PathfindingUnit::SetTarget(engine::Transform* target) {
    targetTransform_ = target;
    UpdateMovementDestination();
}

// The agent receives a position, not the transform, so a moving target is followed only by calling
// this repeatedly.
void PathfindingUnit::UpdateMovementDestination() {
    if (targetTransform_ && unitNavmesh_) {
        unitNavmesh_->SetDestination(targetTransform_->GetPosition());
    }
}

void PathfindingUnit::StartMovement() {
    // Without a target the flag stays false, so the caller can try again later.
    if (!targetTransform_) {
        return;
    }
    if (unitNavmesh_) {
        unitNavmesh_->SetStopped(false);
    }
    isMoving_ = true;
}

void PathfindingUnit::StopMovement() {
    isMoving_ = false;
    if (targetTransform_ && unitNavmesh_) {
        unitNavmesh_->SetStopped(true);
    }
}

void PathfindingUnit::OnUpdateSpeed() {
    if (unitNavmesh_) {
        unitNavmesh_->SetSpeed(unit_->CurrentStats.Speed);
    }
}

void PathfindingUnit::DisableMovement() {
    if (unitNavmesh_) {
        unitNavmesh_->SetStopped(true);
        unitNavmesh_->SetEnabled(false);
    }
}

} // namespace lanefront
