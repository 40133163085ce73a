#include "toolkit/Utility/ToolkitRandom.h"

#include <random>

namespace QuillPackage::Utility::Random {

namespace {
std::mt19937_64& Generator() {
    static std::mt19937_64 generator{0x5eed};
    return generator;
}
} // namespace

int RandomRange(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Generator());
}

void Seed(std::uint64_t seed) {
    Generator().seed(seed);
}

} // namespace QuillPackage::Utility::Random
