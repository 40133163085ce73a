#pragma once
// Picks whom the unit hits (the first opposing unit within its hit range, kept until it dies)
// and where it walks (the first opposing unit within its sight, else the opposing base).

#include "battle/units/UnitHandlerBase.h"
#include "engine/core/Event.h"

namespace engine {
class Transform;
}

namespace lanefront {

class TeamsManager;

class TargetUnitHandler : public UnitHandlerBase {
public:
    explicit TargetUnitHandler(UnitBase& unit) : UnitHandlerBase(unit) {}

    engine::Event<> OnChangeMoveTarget;

    void InitializeHandler() override { UpdateHandler(); }
    void UpdateHandler() override;

    bool CanFindTargetToHit() const;
    void TryFindTargetToHit();
    void TryFindTargetToMove();
    void OnTargetToHitFound(UnitBase* target);
    void OnTargetToHitMoveFound(engine::Transform* target);
    void SetDefaultTargetToMove();

private:
    void TakeTargetToMove(UnitBase* found);
};

} // namespace lanefront
