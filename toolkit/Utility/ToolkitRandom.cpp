#include "toolkit/Utility/ToolkitRandom.h"

#include "engine/random/Random.h"

namespace QuillPackage::Utility::Random {

int RandomRange(int minInclusive, int maxExclusive) { return engine::Random::Range(minInclusive, maxExclusive); }

void Seed(std::uint64_t seed) { engine::Random::InitState(seed); }

} // namespace QuillPackage::Utility::Random
