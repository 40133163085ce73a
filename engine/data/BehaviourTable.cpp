/*
 * Strips "Data" from a type name until none is left, rescanning from the start, so "DaDatata"
 * becomes empty.
 */
#include "engine/data/BehaviourTable.h"

namespace engine {

std::string BehaviourNameOf(std::string_view dataTypeName) {
    static constexpr std::string_view DATA = "Data";
    std::string name(dataTypeName);
    for (size_t at = name.find(DATA); at != std::string::npos; at = name.find(DATA)) {
        name.erase(at, DATA.size());
    }
    return name;
}

} // namespace engine
