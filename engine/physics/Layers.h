#pragma once
// The 32 named collision layers. A GameObject's layer (0..31) selects its bit in a LayerMask;
// queries take a mask of the layers they look at. Layer names come from authored data at
// start-up; until then only layer 0 is named ("Default").

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using LayerMask = std::uint32_t;

namespace Layers {
inline constexpr int COUNT = 32;
inline constexpr LayerMask ALL = 0xFFFFFFFFu;
inline constexpr LayerMask NONE = 0u;

// Index i of `names` becomes the name of layer i; an empty string leaves a layer unnamed.
// Refuses (returning false, with `error` naming the offending entry, and keeping the old
// table) more than 32 names or a name used twice.
bool SetNames(const std::vector<std::string>& names, std::string* error = nullptr);
// Back to the start-up table: only "Default" on layer 0.
void Reset();
// The layer of that name, or -1.
int NameToLayer(std::string_view name);
// The name of a layer, or an empty string for an unnamed or out-of-range layer.
const std::string& LayerToName(int layer);
// The mask of the named layers; unknown names add nothing.
LayerMask GetMask(std::initializer_list<std::string_view> names);
inline constexpr LayerMask MaskOf(int layer) {
    return layer >= 0 && layer < COUNT ? (LayerMask{1} << layer) : LayerMask{0};
}
inline constexpr bool Contains(LayerMask mask, int layer) {
    return (mask & MaskOf(layer)) != 0;
}
} // namespace Layers

} // namespace engine
