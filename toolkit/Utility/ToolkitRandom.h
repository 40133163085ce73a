#pragma once
// The draws of the utility package. They come from the game's shared generator so that a
// seeded battle stays the same.

namespace QuillPackage::Utility::Random {

// Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
int RandomRange(int minInclusive, int maxExclusive);

} // namespace QuillPackage::Utility::Random
