#include "battle/TeamTargetGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/units/UnitBase.h"
#include "catalog/UnitInfo.h"

namespace lanefront {

bool TargetFilter::operator()(const UnitBase& candidate) const {
    if (std::find(types->begin(), types->end(), candidate.CurrentUnitInfo()->UnitType()) == types->end()) {
        return false;
    }
    return (hiddenClasses & (1u << static_cast<std::uint32_t>(candidate.CurrentClass()))) == 0;
}

int TeamTargetGrid::CellOf(float x) const {
    float cells = (x - minX_) / CELL_WIDTH;
    float last = static_cast<float>(cells_.size() - 1);
    if (!(cells >= 1)) {
        return 0; // also a position that is not a number: it matches no query anyway
    }
    // The floor of a positive number below the last cell is its truncation, without a call to
    // floor for each of the cells a query asks for.
    return cells >= last ? static_cast<int>(last) : static_cast<int>(cells);
}

void TeamTargetGrid::Rebuild(const std::vector<UnitBase*>& teamInSpawnOrder) {
    float minX = std::numeric_limits<float>::max();
    float maxX = std::numeric_limits<float>::lowest();
    std::vector<engine::Vector3>& positions = positionsScratch_;
    positions.clear();
    for (UnitBase* unit : teamInSpawnOrder) {
        positions.push_back(unit->GetTransform().GetPosition());
        if (std::isfinite(positions.back().x)) {
            minX = std::min(minX, positions.back().x);
            maxX = std::max(maxX, positions.back().x);
        }
    }
    // True only when no unit has a finite x, as with an empty team; the grid then gets a single
    // cell starting at 0.
    if (minX > maxX) {
        minX = maxX = 0;
    }
    minX_ = minX;
    // Units far beyond the battlefield share the last cell rather than growing the grid: a cell
    // keeps spawn order whatever it spans.
    double span = std::floor((static_cast<double>(maxX) - minX) / CELL_WIDTH);
    // From -5 to 4 the span is floor(9 / 2) = 4, which makes 5 cells. The limit is applied before
    // the cast to size_t, so a huge span cannot overflow it.
    size_t count = static_cast<size_t>(std::min(span, static_cast<double>(MAX_CELLS - 1))) + 1;
    for (auto& cell : cells_) {
        cell.clear();
    }
    cells_.resize(count);
    for (size_t i = 0; i < teamInSpawnOrder.size(); ++i) {
        cells_[CellOf(positions[i].x)].push_back(
            {teamInSpawnOrder[i], teamInSpawnOrder[i]->SpawnIndex(), positions[i]});
    }
    built_ = true;
}

void TeamTargetGrid::Add(UnitBase* newestUnit) {
    if (!built_) {
        return; // the next query builds the grid from the list, which already holds the unit
    }
    engine::Vector3 at = newestUnit->GetTransform().GetPosition();
    cells_[CellOf(at.x)].push_back({newestUnit, newestUnit->SpawnIndex(), at});
}

UnitBase* TeamTargetGrid::FindFirst(const engine::Vector3& from, float range,
                                    const TargetFilter& qualifies) const {
    UnitBase* first = nullptr;
    UnitBase* none = nullptr;
    FindFirstOfTwo(from, range, -1, qualifies, first, none); // a negative range asks nothing
    return first;
}

// Each range keeps its own best and its own cells: a cell outside one range's cells is walked
// for the other only, and each range's scan of a cell stops where FindFirst's would, so each
// answer is FindFirst's.
void TeamTargetGrid::FindFirstOfTwo(const engine::Vector3& from, float rangeA, float rangeB,
                                    const TargetFilter& qualifies, UnitBase*& firstA,
                                    UnitBase*& firstB) const {
    firstA = nullptr;
    firstB = nullptr;
    bool wantA = rangeA >= 0;
    bool wantB = rangeB >= 0;
    if (cells_.empty() || (!wantA && !wantB)) {
        return;
    }
    constexpr std::uint64_t NONE = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t bestA = NONE, bestB = NONE;
    // A range that asks nothing has no cells: it starts after every cell and ends before them.
    constexpr int NO_CELL = std::numeric_limits<int>::max();
    int firstCellA = wantA ? CellOf(from.x - rangeA) : NO_CELL,
        lastCellA = wantA ? CellOf(from.x + rangeA) : -1;
    int firstCellB = wantB ? CellOf(from.x - rangeB) : NO_CELL,
        lastCellB = wantB ? CellOf(from.x + rangeB) : -1;
    int first = std::min(firstCellA, firstCellB);
    int last = std::max(lastCellA, lastCellB);
    for (int c = first; c <= last; ++c) {
        bool scanA = c >= firstCellA && c <= lastCellA;
        bool scanB = c >= firstCellB && c <= lastCellB;
        for (const Entry& e : cells_[c]) {
            scanA = scanA && e.spawnIndex < bestA;
            scanB = scanB && e.spawnIndex < bestB;
            if (!scanA && !scanB) {
                break;
            }
            if (!e.unit->IsInTeamList()) {
                continue;
            }
            float distance = engine::Distance(from, e.position);
            bool inA = scanA && distance <= rangeA;
            bool inB = scanB && distance <= rangeB;
            if ((!inA && !inB) || !qualifies(*e.unit)) {
                continue;
            }
            if (inA) {
                firstA = e.unit;
                bestA = e.spawnIndex;
                scanA = false;
            }
            if (inB) {
                firstB = e.unit;
                bestB = e.spawnIndex;
                scanB = false;
            }
        }
    }
}

} // namespace lanefront
