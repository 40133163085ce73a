#include "battle/TeamsManager.h"

#include <algorithm>
#include <cmath>

#include "battle/GameplaySceneManager.h"
#include "battle/TeamBase.h"
#include "battle/effects/GameplayVFXManager.h"
#include "battle/units/UnitBase.h"
#include "catalog/UnitsDataManager.h"
#include "core/GameInstantiator.h"
#include "core/GameManager.h"
#include "engine/core/App.h"
#include "engine/platform/DebugFields.h"
#include "roguelike/RoguelikeCardsHelper.h"

namespace lanefront {

// Null when the game manager, the catalog, the template data or the template itself is missing.
// Otherwise the copy starts at the template's own position and rotation, and the caller moves it
// to the base.
UnitBase* TeamsManagerInstantiator::InstantiateUnit(UnitClass unitClass, TeamsType teamsType) const {
    GameManager* game = GameManager::Instance();
    const UnitsDataManager* catalog = game ? game->UnitsDataManager() : nullptr;
    const UnitTemplatesData* templates = catalog ? catalog->UnitTemplatesData() : nullptr;
    const engine::ObjectTemplate* unitTemplate =
        templates ? templates->GetUnitTemplate(unitClass, teamsType) : nullptr;
    if (!unitTemplate) {
        return nullptr;
    }
    const engine::GameObject& root = unitTemplate->Root();
    engine::Transform& t = root.GetTransform();
    return GameInstantiator::OverrideInstantiate<UnitBase>(&root, t.GetPosition(), t.GetRotation());
}

TeamsManager::TeamsManager() = default;
TeamsManager::TeamsManager(const TeamsManager& other) = default;

TeamsManager::~TeamsManager() = default;

void TeamsManager::Initialize() {
    instantiator_ = std::make_unique<TeamsManagerInstantiator>();
    engine::DebugFields::Get().AddFloat(ENEMY_HEALTH_FACTOR_FIELD, 1.0f, 0.1f, 5.0f);
}

UnitBase* TeamsManager::InstantiateUnit(const UnitInfo* unitInfo, TeamsType currentTeam) {
    if (!unitInfo || !instantiator_ ||
        (currentTeam != TeamsType::Player && currentTeam != TeamsType::Enemy)) {
        return nullptr;
    }
    UnitBase* unit = instantiator_->InstantiateUnit(unitInfo->UnitClass(), currentTeam);
    if (!unit) {
        return nullptr;
    }
    // A template that overrides its team fights for that team: it starts from that side, joins
    // that list and seeks its targets in the other one (never in its own, where it would find
    // itself).
    if (unit->overrideTeam == TeamsType::Player || unit->overrideTeam == TeamsType::Enemy) {
        currentTeam = unit->overrideTeam;
    }
    TeamBase* base = currentTeam == TeamsType::Enemy ? EnemyTeamBase() : PlayerTeamBase();
    if (base) {
        base->SetUnitPosition(*unit);
    }
    // From here on currentTeam is the side the unit really fights for, so the health factor, the
    // list and the grid all follow an overriding template.
    unit->Initialize(currentTeam, unitInfo);
    if (currentTeam == TeamsType::Enemy) {
        float factor = engine::DebugFields::Get().GetFloat(ENEMY_HEALTH_FACTOR_FIELD, 1.0f);
        if (factor != 1.0f) {
            // Maximum and current health are scaled alike, so the ratio between them stays: 100 of
            // 100 with a factor of 1.5 becomes 150 of 150. Card effects come afterwards and act on
            // the scaled values.
            unit->CurrentStats.MaxHealth *= factor;
            unit->CurrentStats.CurrentHealth *= factor;
        }
    }
    if (const RoguelikeCardsHelperBase* cards = GameplaySceneManager::ActiveCards()) {
        cards->ApplyAllActiveEffectsOnUnit(*unit);
    }
    // Indices only rise and the unit goes to the end of its list, so list order and index order
    // agree. The grid's early exit depends on that.
    unit->spawnIndex_ = ++spawnedUnits_;
    unit->inTeamList_ = true;
    unitTeams_[currentTeam].push_back(unit);
    grids_[currentTeam].Add(unit);
    if (GameplayVFXManager* vfx = GameplaySceneManager::Vfx()) {
        vfx->ShowSpawnParticle(unit->GetTransform().GetPosition());
    }
    return unit;
}

TargetFilter TeamsManager::CandidateFilter(const UnitBase& seeker, TeamsType currentTeam,
                                           const std::vector<UnitType>& typeFilter) const {
    // The filter keeps a pointer to the caller's type list, so it must not outlive that list.
    TargetFilter filter{&typeFilter, {}};
    // Hiding cards conceal player classes from enemy seekers; a player seeker is filtered by unit
    // type alone.
    if (currentTeam != TeamsType::Player) {
        if (const RoguelikeCardsHelperBase* cards = GameplaySceneManager::ActiveCards()) {
            cards->ForEachActiveEffect<HideTargetCardEffect>([&](const HideTargetCardEffect& e) {
                // An effect counts only for seekers of the range class it names, so one card can
                // hide a class from some enemies while others still target it.
                if (e.AffectedEnemyRangeClass() == seeker.RangeClass()) {
                    filter.Hide(e.PlayerClassToHide());
                }
            });
        }
    }
    return filter;
}

UnitBase* TeamsManager::GetUnitOnRangeFromOpposingTeam(const UnitBase& unit, float range,
                                                       TeamsType currentTeam,
                                                       const std::vector<UnitType>& typeFilter) {
    return GridOfThisFrame(TeamsExtension::GetOpposingTeam(currentTeam))
        .FindFirst(unit.GetTransform().GetPosition(), range, CandidateFilter(unit, currentTeam, typeFilter));
}

void TeamsManager::GetUnitsOnRangesFromOpposingTeam(const UnitBase& unit, float rangeA, float rangeB,
                                                    TeamsType currentTeam,
                                                    const std::vector<UnitType>& typeFilter,
                                                    UnitBase*& inRangeA, UnitBase*& inRangeB) {
    GridOfThisFrame(TeamsExtension::GetOpposingTeam(currentTeam))
        .FindFirstOfTwo(unit.GetTransform().GetPosition(), rangeA, rangeB,
                        CandidateFilter(unit, currentTeam, typeFilter), inRangeA, inRangeB);
}

TeamTargetGrid& TeamsManager::GridOfThisFrame(TeamsType team) {
    TeamTargetGrid& grid = grids_[team];
    std::uint64_t frame = engine::App::Get().FrameCount();
    if (!grid.IsBuilt() || grid.BuiltFrame() != frame) {
        grid.Rebuild(unitTeams_[team]);
        grid.SetBuiltFrame(frame);
    }
    return grid;
}

// Walks the whole opposing list, which is in spawn order, so the first match is the oldest. It
// reads current positions rather than the grid's snapshot.
UnitBase* TeamsManager::GetUnitOnRangeFromOpposingTeamByScan(const UnitBase& unit, float range,
                                                             TeamsType currentTeam,
                                                             const std::vector<UnitType>& typeFilter) const {
    TargetFilter qualifies = CandidateFilter(unit, currentTeam, typeFilter);
    engine::Vector3 from = unit.GetTransform().GetPosition();
    for (UnitBase* candidate : unitTeams_.at(TeamsExtension::GetOpposingTeam(currentTeam))) {
        if (qualifies(*candidate) &&
            engine::Distance(from, candidate->GetTransform().GetPosition()) <= range) {
            return candidate;
        }
    }
    return nullptr;
}

bool TeamsManager::IsOnRangeFromOpposingTeamBase(const UnitBase& unit) const {
    TeamBase* base = OpposingTeamBase(unit.CurrentTeam());
    if (!base) {
        return false;
    }
    // Only the distance along x counts, so a unit's place across the field does not matter: with a
    // range of 2, a unit at x = 8.5 reaches a base at x = 10.
    return unit.CurrentStats.RangeToHit >=
           std::abs(base->GetTransform().GetPosition().x - unit.GetTransform().GetPosition().x);
}

HittableObject* TeamsManager::GetOpposingTeamBase(TeamsType currentTeam) const {
    return OpposingTeamBase(currentTeam);
}

TeamBase* TeamsManager::OpposingTeamBase(TeamsType currentTeam) const {
    switch (currentTeam) {
    case TeamsType::Player:
        return EnemyTeamBase();
    case TeamsType::Enemy:
        return PlayerTeamBase();
    default:
        return nullptr;
    }
}

void TeamsManager::OnUnitDie(UnitBase* diedUnit) {
    if (!diedUnit) {
        return;
    }
    // Every list is searched, so the removal does not depend on which team the unit reports.
    // Erasing keeps the others in spawn order.
    for (auto& [team, list] : unitTeams_) {
        auto it = std::find(list.begin(), list.end(), diedUnit);
        if (it != list.end()) {
            list.erase(it);
        }
    }
    // The grid is left alone; clearing this flag is what makes its queries skip the unit. It
    // happens before the callback, so listeners already find the unit out of its list while its
    // object still exists.
    diedUnit->inTeamList_ = false;
    OnUnitDieCallback(diedUnit);
    float delay = diedUnit->CurrentClass() == UnitClass::Drone ? 0.0f : DEATH_REMOVAL_DELAY;
    StartCoroutine(DestroyAfter(&diedUnit->GetGameObject(), delay));
}

engine::Coroutine TeamsManager::DestroyAfter(engine::Ref<engine::GameObject> body, float delay) {
    // No delay still means the next frame, whenever in this one the unit died (a wait of 0
    // game seconds begun before this frame's sequences would end in this very frame).
    if (delay > 0) {
        co_await engine::Seconds{delay};
    } else {
        co_await engine::NextFrame{};
    }
    // The body may have been destroyed by other means during the wait, hence the check on the
    // reference.
    if (body) {
        engine::App::Get().Destroy(body.Get());
    }
}

// Returns a copy, player units first and then enemies, so a caller can let units die while walking
// through it.
std::vector<UnitBase*> TeamsManager::GetAllUnits() const {
    std::vector<UnitBase*> all = unitTeams_.at(TeamsType::Player);
    const auto& enemies = unitTeams_.at(TeamsType::Enemy);
    all.insert(all.end(), enemies.begin(), enemies.end());
    return all;
}

// Removes a team without the death callback or the removal delay. A team with no list is ignored.
void TeamsManager::ClearUnitsFromTeam(TeamsType team) {
    auto it = unitTeams_.find(team);
    if (it == unitTeams_.end()) {
        return;
    }
    for (UnitBase* unit : it->second) {
        unit->inTeamList_ = false;
        engine::App::Get().Destroy(&unit->GetGameObject());
    }
    it->second.clear();
    // The cells still point to the destroyed units, so the grid must be rebuilt before its next
    // use, even within this frame.
    grids_[team].Invalidate();
}

// Forces fresh positions at the next query, for when units have moved after this frame's grid was
// built.
void TeamsManager::RefreshPositions() {
    for (auto& [team, grid] : grids_) {
        grid.Invalidate();
    }
}

} // namespace lanefront
