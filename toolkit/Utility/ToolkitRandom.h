#pragma once
// The draws of the utility package. Rule draws come from the game's shared generator so that a
// seeded battle stays the same.
// TODO(engine/random): forward RandomRange to the shared generator of engine/random once it
// lands, and drop the local one below.

#include <cstdint>

namespace QuillPackage::Utility::Random {

// Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
int RandomRange(int minInclusive, int maxExclusive);
void Seed(std::uint64_t seed);

} // namespace QuillPackage::Utility::Random
