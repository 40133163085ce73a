#pragma once
// Uniform random numbers that are the same on every build: the generator (PCG32, XSH-RR) and
// the mapping to ranges are our own, so no standard-library distribution can change a battle.
//
// Game rules draw only from `Random`, seeded once at start (from the clock unless the player
// gives --seed). Particles, camera shake and other looks draw from `VisualRandom`, so adding
// or removing an effect never shifts the game's sequence.

#include <cstdint>

#include "engine/math/Math.h"

namespace engine {

class RandomGenerator {
public:
    // `stream` picks one of 2^63 independent sequences; two generators with the same seed and
    // different streams do not follow each other.
    explicit RandomGenerator(std::uint64_t seed = 0x853c49e6748fea9bULL,
                             std::uint64_t stream = 0xda3e39cb94b95bdbULL);

    // Restarts the sequence of this generator's stream from `seed`.
    void InitState(std::uint64_t seed);

    // The next raw 32 bits.
    std::uint32_t NextUInt();
    // Uniform in [minInclusive, maxExclusive); returns minInclusive when maxExclusive <= minInclusive.
    int Range(int minInclusive, int maxExclusive);
    // Uniform in [minInclusive, maxInclusive], both ends reachable; the arguments may come in
    // either order.
    float Range(float minInclusive, float maxInclusive);
    // Uniform in [0, 1], both ends reachable (24 bits of resolution).
    float Value();
    // Uniform over the disc of radius 1 (boundary included).
    Vector2 InsideUnitCircle();
    // Uniform direction: a point on the sphere of radius 1.
    Vector3 OnUnitSphere();

    // The mapping Value() applies to the top 24 bits of a draw: 0 gives 0 and 0xFFFFFF gives 1.
    static float UnitFromBits(std::uint32_t bits24);
    // Where the sequence stands (for checksums of a replay: two runs that drew alike agree).
    std::uint64_t StateWord() const { return state_; }

private:
    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 0;
};

// A process-wide generator behind a static facade; `Tag` gives it its own stream.
template <class Tag>
class RandomFacade {
public:
    static RandomGenerator& Generator() {
        static RandomGenerator generator(Tag::DEFAULT_SEED, Tag::STREAM);
        return generator;
    }
    static void InitState(std::uint64_t seed) { Generator().InitState(seed); }
    // Seeds from the wall clock (the one place allowed to read it: before play starts) and
    // returns the seed used, so a run can be replayed with --seed.
    static std::uint64_t SeedFromClock();

    static int Range(int minInclusive, int maxExclusive) {
        return Generator().Range(minInclusive, maxExclusive);
    }
    static float Range(float minInclusive, float maxInclusive) {
        return Generator().Range(minInclusive, maxInclusive);
    }
    static float Value() { return Generator().Value(); }
    static Vector2 InsideUnitCircle() { return Generator().InsideUnitCircle(); }
    static Vector3 OnUnitSphere() { return Generator().OnUnitSphere(); }
};

// A seed that differs on every call, mixed from the wall clock and a counter.
std::uint64_t ClockSeed();

template <class Tag>
std::uint64_t RandomFacade<Tag>::SeedFromClock() {
    std::uint64_t seed = ClockSeed();
    InitState(seed);
    return seed;
}

struct GameRandomStream {
    static constexpr std::uint64_t DEFAULT_SEED = 0x853c49e6748fea9bULL;
    static constexpr std::uint64_t STREAM = 0xda3e39cb94b95bdbULL;
};
struct VisualRandomStream {
    static constexpr std::uint64_t DEFAULT_SEED = 0x853c49e6748fea9bULL;
    static constexpr std::uint64_t STREAM = 0x5851f42d4c957f2dULL;
};

// The shared generator of game rules.
using Random = RandomFacade<GameRandomStream>;
// Visual-only randomness; never read it in a game rule.
using VisualRandom = RandomFacade<VisualRandomStream>;

} // namespace engine
