/*
 * Keeps one table of 32 layer names and answers lookups between names, indices and masks from it.
 * The table is built on first use, then replaced whole by SetNames or Reset.
 */
#include "engine/physics/Layers.h"

#include <array>

namespace engine::Layers {
namespace {

std::array<std::string, COUNT> StartTable() {
    std::array<std::string, COUNT> t;
    t[0] = "Default";
    return t;
}

std::array<std::string, COUNT>& Table() {
    static std::array<std::string, COUNT> table = StartTable();
    return table;
}

} // namespace

bool SetNames(const std::vector<std::string>& names, std::string* error) {
    if (names.size() > COUNT) {
        if (error) {
            *error = "layer names: " + std::to_string(names.size()) + " names given, at most 32 layers exist";
        }
        return false;
    }
    // Filled aside and moved in after the last check, so a refused list leaves the table as it
    // was.
    std::array<std::string, COUNT> next;
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i].empty()) {
            continue;
        }
        for (size_t j = 0; j < i; ++j) {
            if (names[j] == names[i]) {
                if (error) {
                    *error = "layer names: '" + names[i] + "' names both layer " + std::to_string(j) +
                             " and layer " + std::to_string(i);
                }
                return false;
            }
        }
        next[i] = names[i];
    }
    Table() = std::move(next);
    return true;
}

void Reset() {
    Table() = StartTable();
}

int NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) {
        return -1;
    }
    const auto& t = Table();
    for (int i = 0; i < COUNT; ++i) {
        if (t[static_cast<size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

const std::string& LayerToName(int layer) {
    static const std::string empty;
    return layer >= 0 && layer < COUNT ? Table()[static_cast<size_t>(layer)] : empty;
}

LayerMask GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask = 0;
    for (std::string_view n : names) {
        // An unknown name gives -1, which MaskOf turns into 0; names on layers 0 and 3 give 1 | 8
        // = 9.
        mask |= MaskOf(NameToLayer(n));
    }
    return mask;
}

} // namespace engine::Layers
