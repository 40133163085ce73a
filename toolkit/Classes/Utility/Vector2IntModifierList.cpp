/*
 * Stores each key's positions as an ordered set, which drops repeated positions, and answers a
 * membership query by asking the sets in turn until one holds the point.
 */
#include "toolkit/Classes/Utility/Vector2IntModifierList.h"

namespace QuillPackage::Classes::Utility {

void Vector2IntModifierList::AddModifier(const std::string& key,
                                         const std::vector<engine::Vector2Int>& positions) {
    // Giving a key new positions takes a RemoveModifier first; this early return also skips the
    // event.
    if (modifiersByKey.count(key) > 0) {
        return;
    }
    modifiersByKey.emplace(key, PositionSet(positions.begin(), positions.end()));
    onModified.Invoke(*this);
}

void Vector2IntModifierList::RemoveModifier(const std::string& key) {
    if (modifiersByKey.erase(key) > 0) {
        onModified.Invoke(*this);
    }
}

bool Vector2IntModifierList::IsPositionInsideModifier(const engine::Vector2Int& position) const {
    for (const auto& [key, set] : modifiersByKey) {
        if (set.count(position) > 0) {
            return true;
        }
    }
    return false;
}

void Vector2IntModifierList::Clean() {
    modifiersByKey.clear();
    // Invoked even if there was nothing to clear.
    onModified.Invoke(*this);
}

} // namespace QuillPackage::Classes::Utility
