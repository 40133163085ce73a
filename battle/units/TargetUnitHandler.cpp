#include "battle/units/TargetUnitHandler.h"

#include "battle/GameplaySceneManager.h"
#include "battle/TeamBase.h"
#include "battle/TeamsManager.h"
#include "battle/units/CombatUnitHandler.h"
#include "battle/units/UnitBase.h"

namespace lanefront {

void TargetUnitHandler::UpdateHandler() {
    TeamsManager* teams = GameplaySceneManager::Teams();
    if (!teams) {
        return;
    }
    // Both searches in one walk of the grid, the one for a target to hit only while the unit may
    // take one (a negative range asks nothing): what the two searches one after the other find.
    UnitBase& unit = Unit();
    UnitBase* toHit = nullptr;
    UnitBase* toMoveTo = nullptr;
    teams->GetUnitsOnRangesFromOpposingTeam(unit, CanFindTargetToHit() ? unit.CurrentStats.RangeToHit : -1.0f,
                                            unit.CurrentStats.RangeToFindTarget, unit.CurrentTeam(),
                                            unit.CurrentUnitInfo()->TargetTypes(), toHit, toMoveTo);
    if (toHit) {
        OnTargetToHitFound(toHit);
    }
    TakeTargetToMove(toMoveTo);
}

// A unit that has begun hitting the base takes no new unit target, even if one comes within range.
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
    TakeTargetToMove(teams->GetUnitOnRangeFromOpposingTeam(unit, unit.CurrentStats.RangeToFindTarget,
                                                           unit.CurrentTeam(),
                                                           unit.CurrentUnitInfo()->TargetTypes()));
}

// The unit found to walk to, or the opposing base when none is in range.
void TargetUnitHandler::TakeTargetToMove(UnitBase* found) {
    if (found) {
        OnTargetToHitMoveFound(&found->GetTransform());
    } else {
        SetDefaultTargetToMove();
    }
}

void TargetUnitHandler::OnTargetToHitFound(UnitBase* target) {
    Unit().currentTargetToHit = target;
}

void TargetUnitHandler::OnTargetToHitMoveFound(engine::Transform* target) {
    // Runs on every update, so the comparison keeps the event to real changes. The target is
    // stored before the event fires because the movement handler reads it from the unit.
    if (Unit().TargetToMove.Get() != target) {
        Unit().TargetToMove = target;
        OnChangeMoveTarget();
    }
}

void TargetUnitHandler::SetDefaultTargetToMove() {
    TeamsManager* teams = GameplaySceneManager::Teams();
    TeamBase* base = teams ? teams->OpposingTeamBase(Unit().CurrentTeam()) : nullptr;
    // With no opposing base the target becomes null, and the path follower then refuses to start.
    OnTargetToHitMoveFound(base ? &base->GetTransform() : nullptr);
}

} // namespace lanefront
