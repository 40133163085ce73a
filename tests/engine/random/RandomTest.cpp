/*
 * Pins the random generators: the exact numbers for a known seed, the bounds of each kind of draw,
 * and the independence of the game's stream from the visual one. Random and VisualRandom keep
 * their state behind static calls, so a test that depends on a sequence seeds it first. The seeds
 * are fixed, which makes even the checks that rest on chance give the same result on every run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

#include "engine/random/Random.h"

using namespace engine;

namespace {

TEST(RandomGeneratorTest, MatchesThePublishedPcg32Sequence) {
    // The reference demo of PCG32 with seed 42 on stream 54: pins the algorithm so no build or
    // refactor can quietly change every battle.
    RandomGenerator g(42, 54);
    std::vector<std::uint32_t> expected = {0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                           0x83d2f293, 0xbfa4784b, 0xcbed606e};
    for (std::uint32_t e : expected) {
        EXPECT_EQ(g.NextUInt(), e);
    }
    // And the range mappings on top of it, as this generator gives them today.
    RandomGenerator h(42, 54);
    // Generator h starts over, so it meets the same raw numbers as above. The first, 0xa15c02b7,
    // is 2707161783, whose remainder by 100 is 83; the next three give 97, 24 and 55 in the same
    // way.
    EXPECT_EQ(h.Range(0, 100), 83);
    EXPECT_EQ(h.Range(0, 100), 97);
    EXPECT_EQ(h.Range(0, 100), 24);
    EXPECT_EQ(h.Range(0, 100), 55);
    // The fifth raw number, 0xbfa4784b: its top 24 bits divided by 0xFFFFFF give about 0.7486,
    // which becomes 0.4972 on the range from -1 to 1.
    EXPECT_FLOAT_EQ(h.Range(-1.0f, 1.0f), 0.497206807f);
    EXPECT_FLOAT_EQ(h.Range(-1.0f, 1.0f), 0.593181729f);
}

TEST(RandomTest, SameSeedGivesTheSameMixedSequenceAndReseedingRestartsIt) {
    // Mixes every kind of draw, because each may use up a different amount of the sequence. The
    // integers are small enough for a float to hold exactly, so the lists can be compared for
    // equality.
    auto draw = [] {
        std::vector<float> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(static_cast<float>(Random::Range(-7, 300)));
            out.push_back(Random::Range(-2.5f, 4.0f));
            out.push_back(Random::Value());
            Vector2 c = Random::InsideUnitCircle();
            Vector3 s = Random::OnUnitSphere();
            out.insert(out.end(), {c.x, c.y, s.x, s.y, s.z});
        }
        return out;
    };
    Random::InitState(12345);
    std::vector<float> first = draw();
    Random::InitState(12345);
    EXPECT_EQ(draw(), first);
    Random::InitState(12346);
    EXPECT_NE(draw(), first);
}

TEST(RandomTest, IntegerRangeExcludesItsUpperEndAndReachesEveryOtherValue) {
    struct Case {
        int min, max;
    };
    // The cases cover negative ends, a range across zero and a range of one value: 7 to 8 can only
    // give 7.
    Case cases[] = {{0, 3}, {-5, -2}, {-1, 1}, {7, 8}, {100, 105}};
    Random::InitState(7);
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min) << c.min << ".." << c.max;
            ASSERT_LT(v, c.max) << c.min << ".." << c.max;
            seen.insert(v);
        }
        // With every value already inside the bounds, as many distinct values as the range is wide
        // means that none was missed: -5 to -2 must give -5, -4 and -3.
        EXPECT_EQ(static_cast<int>(seen.size()), c.max - c.min) << c.min << ".." << c.max;
    }
}

TEST(RandomTest, EmptyOrInvertedIntegerRangeGivesItsMinimum) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, -3), 5);
}

TEST(RandomTest, FullIntRangeStaysInRange) {
    // The widest span needs all 32 bits: a signed span computation would overflow here.
    Random::InitState(99);
    bool negative = false, positive = false;
    for (int i = 0; i < 1000; ++i) {
        int v = Random::Range(INT32_MIN, INT32_MAX);
        ASSERT_LT(v, INT32_MAX);
        // Staying in bounds is not enough, since a generator stuck at one end would pass; both
        // signs must turn up.
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(RandomTest, FloatValuesStayInsideTheirClosedRange) {
    struct Case {
        float min, max;
    };
    // Besides plain ranges: one of zero width, one with its ends swapped, which floats accept as a
    // range, and one so narrow that rounding could step over an end.
    Case cases[] = {{0.0f, 1.0f}, {-20.0f, 20.0f}, {1.0f, 100.0f},
                    {3.0f, 3.0f}, {5.0f, -5.0f},   {1e-7f, 2e-7f}};
    Random::InitState(3);
    for (const Case& c : cases) {
        float lo = std::fmin(c.min, c.max), hi = std::fmax(c.min, c.max);
        for (int i = 0; i < 5000; ++i) {
            float v = Random::Range(c.min, c.max);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
        }
    }
    for (int i = 0; i < 5000; ++i) {
        float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST(RandomTest, BothEndsOfTheUnitIntervalAreReachable) {
    // The 24 bits are divided by 0xFFFFFF and not by one more, so the top value gives exactly 1
    // while the one below it still stays under.
    EXPECT_EQ(RandomGenerator::UnitFromBits(0), 0.0f);
    EXPECT_EQ(RandomGenerator::UnitFromBits(0xFFFFFF), 1.0f);
    EXPECT_LT(RandomGenerator::UnitFromBits(0xFFFFFE), 1.0f);
}

TEST(RandomTest, CircleAndSpherePointsHaveTheRightLength) {
    Random::InitState(11);
    float largestRadius = 0.0f;
    for (int i = 0; i < 2000; ++i) {
        Vector2 c = Random::InsideUnitCircle();
        float r = std::sqrt(c.x * c.x + c.y * c.y);
        ASSERT_LE(r, 1.0f + 1e-6f);
        largestRadius = std::fmax(largestRadius, r);
        Vector3 s = Random::OnUnitSphere();
        ASSERT_NEAR(std::sqrt(s.x * s.x + s.y * s.y + s.z * s.z), 1.0f, 1e-5f);
    }
    EXPECT_GT(largestRadius, 0.95f) << "points fill the disc, not a smaller one";
}

TEST(RandomTest, VisualDrawsNeverShiftTheGameSequence) {
    Random::InitState(2024);
    std::vector<int> alone;
    for (int i = 0; i < 100; ++i) {
        alone.push_back(Random::Range(0, 1000));
    }
    // Both streams get the same seed and take turns. If they shared any state, the visual draws
    // would move the game's numbers away from the first run.
    Random::InitState(2024);
    VisualRandom::InitState(2024);
    std::vector<int> interleaved, visual;
    for (int i = 0; i < 100; ++i) {
        visual.push_back(VisualRandom::Range(0, 1000));
        VisualRandom::OnUnitSphere();
        interleaved.push_back(Random::Range(0, 1000));
    }
    EXPECT_EQ(interleaved, alone);
    EXPECT_NE(visual, alone) << "the same seed on the visual stream is another sequence";
}

TEST(RandomTest, SeedFromClockReturnsTheSeedItUsed) {
    std::uint64_t seed = Random::SeedFromClock();
    int first = Random::Range(0, 1 << 30);
    Random::InitState(seed);
    EXPECT_EQ(Random::Range(0, 1 << 30), first);
    // A second clock seed must differ even when taken moments after the first.
    EXPECT_NE(Random::SeedFromClock(), seed);
}

} // namespace
