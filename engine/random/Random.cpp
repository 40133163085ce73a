#include "engine/random/Random.h"

#include <atomic>
#include <chrono>
#include <cmath>

namespace engine {
namespace {

constexpr std::uint64_t PCG_MULTIPLIER = 6364136223846793005ULL;

std::uint64_t SplitMix64(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

} // namespace

RandomGenerator::RandomGenerator(std::uint64_t seed, std::uint64_t stream) : increment_((stream << 1u) | 1u) {
    InitState(seed);
}

void RandomGenerator::InitState(std::uint64_t seed) {
    state_ = 0;
    NextUInt();
    state_ += seed;
    NextUInt();
}

std::uint32_t RandomGenerator::NextUInt() {
    std::uint64_t old = state_;
    state_ = old * PCG_MULTIPLIER + increment_;
    auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rotation = static_cast<std::uint32_t>(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

int RandomGenerator::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // The span of two ints always fits 32 unsigned bits. Draws below `threshold` are rejected so
    // every value is equally likely (a plain modulo would favour the low ones).
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    std::uint32_t threshold = (0u - span) % span;
    for (;;) {
        std::uint32_t r = NextUInt();
        if (r >= threshold) {
            return static_cast<int>(static_cast<std::int64_t>(minInclusive) + r % span);
        }
    }
}

float RandomGenerator::UnitFromBits(std::uint32_t bits24) {
    return static_cast<float>(bits24 & 0xFFFFFFu) / 16777215.0f;
}

float RandomGenerator::Value() {
    return UnitFromBits(NextUInt() >> 8u);
}

float RandomGenerator::Range(float minInclusive, float maxInclusive) {
    float t = Value();
    if (t >= 1.0f) {
        return maxInclusive;
    }
    // In double the difference and product are (nearly always) exact, so rounding cannot push
    // the result past an end; the clamp covers the rest.
    double r =
        static_cast<double>(minInclusive) +
        (static_cast<double>(maxInclusive) - static_cast<double>(minInclusive)) * static_cast<double>(t);
    auto result = static_cast<float>(r);
    float lo = minInclusive < maxInclusive ? minInclusive : maxInclusive;
    float hi = minInclusive < maxInclusive ? maxInclusive : minInclusive;
    return result < lo ? lo : (result > hi ? hi : result);
}

Vector2 RandomGenerator::InsideUnitCircle() {
    // Rejection from the square keeps the density uniform; on average 1.27 tries.
    for (;;) {
        Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.x * p.x + p.y * p.y <= 1.0f) {
            return p;
        }
    }
}

Vector3 RandomGenerator::OnUnitSphere() {
    // A uniform point of the ball, pushed out to the surface; points too near the centre are
    // rejected so the division cannot lose precision.
    for (;;) {
        Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        float lengthSquared = p.x * p.x + p.y * p.y + p.z * p.z;
        if (lengthSquared <= 1.0f && lengthSquared > 1e-4f) {
            return p / std::sqrt(lengthSquared);
        }
    }
}

std::uint64_t ClockSeed() {
    static std::atomic<std::uint64_t> counter{0};
    auto wall = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    auto steady = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return SplitMix64(wall ^ SplitMix64(steady + counter.fetch_add(1)));
}

} // namespace engine
