/*
 * Decides on each update whether the unit should walk or stand, and passes only changes of that
 * decision to its PathfindingUnit. New walking targets arrive through the target handler's event,
 * while the position of a moving target is followed by refreshing the destination.
 */
#include "battle/units/MovementUnitHandler.h"

#include "battle/GameplaySceneManager.h"
#include "battle/TeamsManager.h"
#include "battle/units/TargetUnitHandler.h"
#include "battle/units/UnitBase.h"
#include "battle/units/UnitPresentationHandlers.h"

namespace lanefront {

MovementUnitHandler::MovementUnitHandler(UnitBase& unit, engine::NavMeshAgent* navMesh)
    : UnitHandlerBase(unit), unitPathfinder_(std::make_unique<PathfindingUnit>(navMesh, unit)) {}

void MovementUnitHandler::InitializeHandler() {
    // The target goes in before the stop, because StopMovement halts the agent only when a target
    // is set.
    unitPathfinder_->SetTarget(Unit().TargetToMove.Get());
    unitPathfinder_->StopMovement();
    // The unit's target handler must already exist here. Changes made before this subscription are
    // covered by the SetTarget call above.
    Unit().TargetUnitHandler()->OnChangeMoveTarget.Subscribe([this] { OnUpdateCurrentTarget(); });
}

void MovementUnitHandler::UpdateHandler() {
    bool canMove = CanMove();
    if (canMove && !unitPathfinder_->IsMoving()) {
        StartMove();
    } else if (!canMove && unitPathfinder_->IsMoving()) {
        StopMoving();
    }
    if (unitPathfinder_->IsMoving()) {
        unitPathfinder_->UpdateMovementDestination();
    }
}

bool MovementUnitHandler::CanMove() const {
    TeamsManager* teams = GameplaySceneManager::Teams();
    if (teams && teams->IsOnRangeFromOpposingTeamBase(Unit())) {
        return false;
    }
    const AnimationUnitHandler* animation = Unit().AnimationUnitHandler();
    // The hit animation holds the unit in place even after its target is gone.
    return !(animation && animation->IsAnimatingHit()) && !Unit().HasTargetToHit();
}

void MovementUnitHandler::StartMove() {
    unitPathfinder_->StartMovement();
    if (lanefront::AnimationUnitHandler* animation = Unit().AnimationUnitHandler()) {
        animation->SetMovingAnimation();
    }
}

void MovementUnitHandler::StopMoving() {
    unitPathfinder_->StopMovement();
}

void MovementUnitHandler::OnUpdateCurrentTarget() {
    unitPathfinder_->SetTarget(Unit().TargetToMove.Get());
}

} // namespace lanefront
