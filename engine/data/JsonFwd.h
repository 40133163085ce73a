#pragma once
// The JSON type without the weight of its full header: enough to pass documents around by
// reference. Include engine/data/Json.h where values are actually read or built.

#include <nlohmann/json_fwd.hpp>

namespace engine {

// Ordered: members keep the order they were authored or inserted in, so files written back
// (saves, reports) read in declaration order.
using Json = nlohmann::ordered_json;

} // namespace engine
