#include "battle/units/TargetUnitHandler.h"

#include "battle/GameplaySceneManager.h"
#include "battle/TeamBase.h"
#include "battle/TeamsManager.h"
#include "battle/units/CombatUnitHandler.h"
#include "battle/units/UnitBase.h"

namespace lanefront {

void TargetUnitHandler::UpdateHandler() {
    if (!CanFindTargetToHit()) {
        TryFindTargetToMove();
        return;
    }
    // Both searches in one walk of the grid: what the two searches one after the other find.
    TeamsManager* teams = GameplaySceneManager::Teams();
    if (!teams) {
        return;
    }
    UnitBase& unit = Unit();
    UnitBase* toHit = nullptr;
    UnitBase* toMoveTo = nullptr;
    teams->GetUnitsOnRangesFromOpposingTeam(unit, unit.CurrentStats.RangeToHit,
                                            unit.CurrentStats.RangeToFindTarget, unit.CurrentTeam(),
                                            unit.CurrentUnitInfo()->TargetTypes(), toHit, toMoveTo);
    if (toHit) {
        OnTargetToHitFound(toHit);
    }
    if (toMoveTo) {
        OnTargetToHitMoveFound(&toMoveTo->GetTransform());
    } else {
        SetDefaultTargetToMove();
    }
}

bool TargetUnitHandler::CanFindTargetToHit() const {
    const lanefront::CombatUnitHandler* combat = Unit().CombatUnitHandler();
    return !Unit().HasTargetToHit() && !(combat && combat->IsHittingBase());
}

void TargetUnitHandler::TryFindTargetToHit() {
    TeamsManager* teams = GameplaySceneManager::Teams();
    if (!teams) {
        return;
    }
    UnitBase& unit = Unit();
    if (UnitBase* found = teams->GetUnitOnRangeFromOpposingTeam(
            unit, unit.CurrentStats.RangeToHit, unit.CurrentTeam(), unit.CurrentUnitInfo()->TargetTypes())) {
        OnTargetToHitFound(found);
    }
}

void TargetUnitHandler::TryFindTargetToMove() {
    TeamsManager* teams = GameplaySceneManager::Teams();
    if (!teams) {
        return;
    }
    UnitBase& unit = Unit();
    if (UnitBase* found = teams->GetUnitOnRangeFromOpposingTeam(unit, unit.CurrentStats.RangeToFindTarget,
                                                                unit.CurrentTeam(),
                                                                unit.CurrentUnitInfo()->TargetTypes())) {
        OnTargetToHitMoveFound(&found->GetTransform());
    } else {
        SetDefaultTargetToMove();
    }
}

void TargetUnitHandler::OnTargetToHitFound(UnitBase* target) {
    Unit().currentTargetToHit = target;
}

void TargetUnitHandler::OnTargetToHitMoveFound(engine::Transform* target) {
    if (Unit().TargetToMove.Get() != target) {
        Unit().TargetToMove = target;
        OnChangeMoveTarget();
    }
}

void TargetUnitHandler::SetDefaultTargetToMove() {
    TeamsManager* teams = GameplaySceneManager::Teams();
    TeamBase* base = teams ? teams->OpposingTeamBase(Unit().CurrentTeam()) : nullptr;
    OnTargetToHitMoveFound(base ? &base->GetTransform() : nullptr);
}

} // namespace lanefront
