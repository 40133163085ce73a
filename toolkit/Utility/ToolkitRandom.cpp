/*
 * Keeps no generator or seed of its own; draws go straight to the engine.
 */
#include "toolkit/Utility/ToolkitRandom.h"

#include "engine/random/Random.h"

namespace QuillPackage::Utility::Random {

int RandomRange(int minInclusive, int maxExclusive) {
    return engine::Random::Range(minInclusive, maxExclusive);
}

} // namespace QuillPackage::Utility::Random
