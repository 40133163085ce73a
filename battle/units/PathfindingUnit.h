#pragma once
// A small path follower: aims the unit's navigation agent at a transform and starts or stops it.

#include "engine/core/Object.h"

namespace engine {
class NavMeshAgent;
class Transform;
} // namespace engine

namespace lanefront {

class UnitBase;

class PathfindingUnit {
public:
    PathfindingUnit(engine::NavMeshAgent* navMesh, UnitBase& unit);

    void SetTarget(engine::Transform* target);
    void UpdateMovementDestination();
    void StartMovement();
    void StopMovement();
    void OnUpdateSpeed();
    void DisableMovement();
    bool IsMoving() const { return isMoving_; }
    engine::Transform* TargetTransform() const { return targetTransform_.Get(); }

private:
    UnitBase* unit_;
    engine::Ref<engine::Transform> ownerTransform_;
    engine::Ref<engine::NavMeshAgent> unitNavmesh_;
    engine::Ref<engine::Transform> targetTransform_;
    bool isMoving_ = false;
};

} // namespace lanefront
