#pragma once
// The living units of one team bucketed by x, for the "first opposing unit within range" query.
//
// The query must answer exactly what a scan of the team's list in spawn order answers (the
// oldest unit within range that passes the filters), without visiting every unit for every
// seeker. Cells are CELL_WIDTH metres of x; each holds its units in spawn order, because the
// grid is filled from the spawn-ordered list and new units are the newest. A unit within range
// of x lies in one of the cells that [x - range, x + range] covers, so the oldest qualifying
// unit is the oldest of the first qualifying unit of each of those cells; a cell's scan stops
// at its first hit, or as soon as its units are younger than the best found so far.
//
// Positions are taken when the grid is built, once per frame at the first query: units move
// only in the physics phase (their navigation agents), after every query of the frame. A unit
// spawned during the frame is added at its spawn point; one removed from its team is skipped.

#include <cstdint>
#include <vector>

#include "core/SharedTypes.h"
#include "engine/math/Math.h"

namespace lanefront {

class UnitBase;

// Which units of the other team a seeker may pick: one of its target types, and not of a kind a
// card hides from it. A plain value, so the two queries of every unit each frame allocate nothing
// while no card hides a kind.
struct TargetFilter {
    const std::vector<UnitType>* types = nullptr;
    // One bit per unit class hidden from the seeker: built for every targeting query, so it
    // must not allocate.
    std::uint32_t hiddenClasses = 0;
    void Hide(UnitClass unitClass) { hiddenClasses |= 1u << static_cast<std::uint32_t>(unitClass); }
    bool operator()(const UnitBase& candidate) const;
};

class TeamTargetGrid {
public:
    static constexpr float CELL_WIDTH = 2.0f; // metres of x per cell
    static constexpr size_t MAX_CELLS = 4096;

    void Rebuild(const std::vector<UnitBase*>& teamInSpawnOrder);
    void Add(UnitBase* newestUnit);
    void Invalidate() { built_ = false; }
    bool IsBuilt() const { return built_; }
    std::uint64_t BuiltFrame() const { return frame_; }
    void SetBuiltFrame(std::uint64_t frame) { frame_ = frame; }

    // The oldest unit within `range` of `from` (3D distance, range included) that `qualifies`.
    UnitBase* FindFirst(const engine::Vector3& from, float range, const TargetFilter& qualifies) const;
    // What FindFirst answers for each of two ranges, in one walk of the cells (every unit asks
    // for its target to hit and its target to walk to each frame); a range below 0 (or not a
    // number) finds nothing.
    void FindFirstOfTwo(const engine::Vector3& from, float rangeA, float rangeB,
                        const TargetFilter& qualifies, UnitBase*& firstA, UnitBase*& firstB) const;

private:
    struct Entry {
        UnitBase* unit;
        std::uint64_t spawnIndex;
        engine::Vector3 position;
    };
    int CellOf(float x) const;

    bool built_ = false;
    std::uint64_t frame_ = 0;
    float minX_ = 0;
    std::vector<std::vector<Entry>> cells_;
    std::vector<engine::Vector3>
        positionsScratch_; // of one rebuild, kept so a frame's rebuild allocates nothing
};

} // namespace lanefront
