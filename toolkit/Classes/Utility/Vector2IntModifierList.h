#pragma once
// Named sets of grid positions; a position is "modified" when any set holds it.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Math.h"

namespace QuillPackage::Classes::Utility {

struct Vector2IntLess {
    bool operator()(const engine::Vector2Int& a, const engine::Vector2Int& b) const {
        return a.x != b.x ? a.x < b.x : a.y < b.y;
    }
};

class Vector2IntModifierList {
public:
    using PositionSet = std::set<engine::Vector2Int, Vector2IntLess>;

    // Ignored when the key exists.
    void AddModifier(const std::string& key, const std::vector<engine::Vector2Int>& positions);
    // Announces only when something was removed.
    void RemoveModifier(const std::string& key);
    bool HasModifiers() const { return !modifiersByKey.empty(); }
    bool IsPositionInsideModifier(const engine::Vector2Int& position) const;
    void Clean();

    std::map<std::string, PositionSet> modifiersByKey;
    engine::Event<Vector2IntModifierList&> onModified;
};

} // namespace QuillPackage::Classes::Utility
