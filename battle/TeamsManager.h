#pragma once
// The battle's register of living units per team and the only place where units are created;
// it answers the spatial questions of targeting and combat and removes units when they die.

#include <map>
#include <memory>
#include <vector>

#include "battle/TeamBase.h"
#include "battle/TeamTargetGrid.h"
#include "core/SharedTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fresh.h"
#include "engine/core/Object.h"

namespace lanefront {

class HittableObject;
class TeamBase;
class UnitBase;
class UnitInfo;

// Clones the catalog's template of a kind for a side.
class TeamsManagerInstantiator {
public:
    // Null when the catalog has no template for the kind and side.
    UnitBase* InstantiateUnit(UnitClass unitClass, TeamsType teamsType) const;
};

class TeamsManager : public engine::Component {
    LF_COMPONENT(TeamsManager)
public:
    // Developer panel: enemies spawn with their health times this.
    static constexpr const char* ENEMY_HEALTH_FACTOR_FIELD = "Enemy health factor";
    static constexpr float DEATH_REMOVAL_DELAY = 5.0f; // seconds of game time a body stays

    TeamsManager();
    TeamsManager(const TeamsManager& other); // the run-time part starts over
    ~TeamsManager() override;

    engine::Ref<TeamBase> playerTeamBase;
    engine::Ref<TeamBase> enemyTeamBase;

    TeamBase* PlayerTeamBase() const { return playerTeamBase.Get(); }
    TeamBase* EnemyTeamBase() const { return enemyTeamBase.Get(); }
    const std::map<TeamsType, std::vector<UnitBase*>>& UnitByTeams() const { return unitTeams_; }
    const std::vector<UnitBase*>& PlayerTeam() const { return unitTeams_.at(TeamsType::Player); }
    const std::vector<UnitBase*>& EnemyTeam() const { return unitTeams_.at(TeamsType::Enemy); }
    bool IsInitialized() const { return instantiator_ != nullptr; }

    engine::Event<UnitBase*> OnUnitDieCallback;

    void Initialize();
    UnitBase* InstantiateUnit(const UnitInfo* unitInfo, TeamsType currentTeam);
    UnitBase* GetUnitOnRangeFromOpposingTeam(const UnitBase& unit, float range, TeamsType currentTeam,
                                             const std::vector<UnitType>& typeFilter);
    // GetUnitOnRangeFromOpposingTeam's answers for two ranges, from one walk of the grid.
    void GetUnitsOnRangesFromOpposingTeam(const UnitBase& unit, float rangeA, float rangeB,
                                          TeamsType currentTeam, const std::vector<UnitType>& typeFilter,
                                          UnitBase*& inRangeA, UnitBase*& inRangeB);
    // The same answer by a plain scan of the opposing list in spawn order (the rule itself).
    UnitBase* GetUnitOnRangeFromOpposingTeamByScan(const UnitBase& unit, float range, TeamsType currentTeam,
                                                   const std::vector<UnitType>& typeFilter) const;
    bool IsOnRangeFromOpposingTeamBase(const UnitBase& unit) const;
    HittableObject* GetOpposingTeamBase(TeamsType currentTeam) const;
    TeamBase* OpposingTeamBase(TeamsType currentTeam) const; // null for no team
    void OnUnitDie(UnitBase* diedUnit);
    std::vector<UnitBase*> GetAllUnits() const;
    void ClearUnitsFromTeam(TeamsType team);
    // For code that moves units by hand between two queries of one frame.
    void RefreshPositions();

private:
    TeamTargetGrid& GridOfThisFrame(TeamsType team);
    engine::Coroutine DestroyAfter(engine::Ref<engine::GameObject> body, float delay);
    TargetFilter CandidateFilter(const UnitBase& seeker, TeamsType currentTeam,
                                 const std::vector<UnitType>& typeFilter) const;

    // Both sides' lists exist from the start, in every copy too.
    struct TeamLists : std::map<TeamsType, std::vector<UnitBase*>> {
        TeamLists() : map{{TeamsType::Player, {}}, {TeamsType::Enemy, {}}} {}
    };
    engine::Fresh<std::unique_ptr<TeamsManagerInstantiator>> instantiator_;
    engine::Fresh<TeamLists> unitTeams_;
    engine::Fresh<std::map<TeamsType, TeamTargetGrid>> grids_;
    engine::Fresh<std::uint64_t> spawnedUnits_; // the spawn index of the last unit; the first gets 1
};

} // namespace lanefront
