/*
 * Keeps keyed additions on top of a base value in a map that exists only while it has entries, so
 * readers test the optional first, and each mutating call ends by invoking onModified.
 */
#include "toolkit/Classes/Utility/ModifierList.h"

namespace QuillPackage::Classes::Utility {

float ModifierList::Value() const {
    float v = baseValue;
    if (modifiers) {
        for (const auto& [key, m] : *modifiers) {
            v += m;
        }
    }
    return v;
}

void ModifierList::AddModifier(const std::string& key, float value) {
    if (!modifiers) {
        modifiers.emplace();
    }
    (*modifiers)[key] = value;
    onModified.Invoke(*this);
}

// Erasing the last key drops the map as well, and listeners are invoked even when the key was not
// there.
void ModifierList::RemoveModifier(const std::string& key) {
    if (modifiers) {
        modifiers->erase(key);
        if (modifiers->empty()) {
            modifiers.reset();
        }
    }
    onModified.Invoke(*this);
}

void ModifierList::Clean() {
    modifiers.reset();
    onModified.Invoke(*this);
}

bool ModifierList::HasModifier(const std::string& key) const {
    return modifiers && modifiers->count(key) > 0;
}

bool ModifierList::TryGetModifier(const std::string& key, float& value) const {
    if (modifiers) {
        if (auto it = modifiers->find(key); it != modifiers->end()) {
            value = it->second;
            return true;
        }
    }
    value = baseValue;
    return false;
}

} // namespace QuillPackage::Classes::Utility
