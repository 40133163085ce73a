#pragma once
// A base value plus named additive modifiers: Value = baseValue + the sum of the modifiers.

#include <map>
#include <optional>
#include <string>

#include "engine/core/Event.h"

namespace QuillPackage::Classes::Utility {

class ModifierList {
public:
    explicit ModifierList(float base = 0) : baseValue(base) {}

    float Value() const;
    // Inserts or replaces.
    void AddModifier(const std::string& key, float value);
    void RemoveModifier(const std::string& key);
    void Clean();
    bool HasModifier(const std::string& key) const;
    // False, with `value` = baseValue, when there is no such modifier.
    bool TryGetModifier(const std::string& key, float& value) const;

    std::optional<std::map<std::string, float>> modifiers; // absent while empty
    float baseValue;
    engine::Event<ModifierList&> onModified;
};

} // namespace QuillPackage::Classes::Utility
