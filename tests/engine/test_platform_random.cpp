// Tests for the seeded random source: pinned sequences (saved games and replays depend on
// them), range bounds and uniformity of integer ranges.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>
#include <vector>

#include "engine/platform/Random.h"

namespace engine {
namespace {

// Values from an independent transcription of xoshiro256** seeded by splitmix64. A change here
// means every recorded seed now plays differently.
TEST(PlatformRandom, SequencesArePinned) {
    // Seed 0 is worth pinning because xoshiro with an all-zero state would return zeros forever;
    // splitmix64 spreads the seed into a usable state first.
    struct Case {
        std::uint64_t seed;
        std::vector<std::uint32_t> first;
    };
    const Case cases[] = {
        {0, {0x99ec5f36, 0xbf6e1f78, 0x1a5f849d, 0x6aa594f1, 0xbba5ad4a}},
        {42, {0x15780b2e, 0x6104d986, 0xae175332, 0xecb8ad47, 0xfde6dc7f}},
        {0xDEADBEEFCAFEBABEull, {0x2299b342, 0x9af65504, 0xda059cb5, 0xcf86bd29, 0x5cc883c9}},
    };
    for (const Case& c : cases) {
        Random random(c.seed);
        std::vector<std::uint32_t> got;
        for (std::size_t i = 0; i < c.first.size(); ++i) got.push_back(random.NextU32());
        EXPECT_EQ(got, c.first) << "seed " << c.seed;
    }

    Random a(42);
    std::vector<int> digits;
    for (int i = 0; i < 10; ++i) digits.push_back(a.Range(0, 10));
    // These digits follow from the outputs pinned for seed 42: 0x15780b2e is about 0.084 of 2^32
    // and times 10 gives 0, 0x6104d986 is about 0.379 and gives 3. A change in how Range scales
    // its input breaks this even if NextU32 stays the same.
    EXPECT_EQ(digits, (std::vector<int>{0, 3, 6, 9, 9, 7, 7, 8, 7, 5}));
    Random b(7);
    std::vector<int> signedValues;
    for (int i = 0; i < 8; ++i) signedValues.push_back(b.Range(-100, 100));
    // The span is 200, so 40 is offset 140 from -100.
    EXPECT_EQ(signedValues, (std::vector<int>{40, -45, 67, 96, 98, 74, -88, -80}));
}

TEST(PlatformRandom, ReseedRestartsTheSequenceAndSeedsDiffer) {
    Random random(1234);
    EXPECT_EQ(random.Seed(), 1234u);
    std::vector<std::uint32_t> first;
    for (int i = 0; i < 16; ++i) first.push_back(random.NextU32());
    random.Reseed(99);
    EXPECT_EQ(random.Seed(), 99u);
    // Going through another seed first shows that Reseed resets the whole state and not just the
    // stored seed.
    random.Reseed(1234);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(random.NextU32(), first[static_cast<std::size_t>(i)]);

    Random other(1235);
    int same = 0;
    for (int i = 0; i < 16; ++i) same += other.NextU32() == first[static_cast<std::size_t>(i)];
    // Neighbouring seeds must give unrelated sequences. One chance match in 16 draws is tolerated,
    // two are not.
    EXPECT_LT(same, 2);
}

TEST(PlatformRandom, IntRangeStaysInHalfOpenBoundsAndReachesEveryValue) {
    struct Case {
        int min;
        int max;
    };
    // The upper bound is excluded, so {0, 1} can only give 0 and INT_MAX itself is never drawn.
    // The last two spans touch the ends of int, where careless arithmetic would overflow.
    const Case cases[] = {{0, 1}, {0, 3}, {-5, 5}, {-10, -7}, {INT_MAX - 2, INT_MAX}, {INT_MIN, INT_MIN + 3}};
    Random random(5);
    for (const Case& c : cases) {
        std::set<int> seen;
        // The widest span has 10 values, so 2000 draws miss one with negligible probability, and
        // the fixed seed makes the result repeatable.
        for (int i = 0; i < 2000; ++i) {
            const int v = random.Range(c.min, c.max);
            ASSERT_GE(v, c.min) << c.min << ".." << c.max;
            ASSERT_LT(v, c.max) << c.min << ".." << c.max;
            seen.insert(v);
        }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.max - c.min)) << c.min << ".." << c.max;
    }
}

TEST(PlatformRandom, IntRangeWithEmptySpanReturnsMin) {
    Random random(3);
    // Reversed integer bounds are not swapped: {7, 2} gives 7. The last pair would overflow if max
    // - min were computed in int.
    const int cases[][2] = {{4, 4}, {7, 2}, {-1, -1}, {INT_MAX, INT_MIN}};
    for (const auto& c : cases) EXPECT_EQ(random.Range(c[0], c[1]), c[0]);
}

TEST(PlatformRandom, FullIntRangeAndWideSpansAreUnbiased) {
    Random random(11);
    // Span 3 * 2^30 maps 4 inputs onto 3 outputs. A plain modulo makes the lowest third twice
    // as likely; multiply-and-shift without rejection doubles every multiple of 3 instead.
    const int min = INT_MIN;
    // The sum is done in 64 bits because 3 * 2^30 exceeds INT_MAX; the result, 2^30, fits an int
    // again.
    const int max = static_cast<int>(static_cast<std::int64_t>(INT_MIN) + 3LL * (1LL << 30));
    const int third = static_cast<int>(static_cast<std::int64_t>(INT_MIN) + (1LL << 30));
    const int draws = 30000;
    int low = 0;
    int multiplesOfThree = 0;
    for (int i = 0; i < draws; ++i) {
        const int v = random.Range(min, max);
        ASSERT_LT(v, max);
        low += v < third;
        // The offset from min can reach 3 * 2^30 - 1, so it needs 64 bits too.
        multiplesOfThree += (static_cast<std::int64_t>(v) - min) % 3 == 0;
    }
    // Either bias would give about one half here. The tolerance of 0.02 is several times the
    // random spread of 30000 draws, yet far below that gap.
    EXPECT_NEAR(static_cast<double>(low) / draws, 1.0 / 3.0, 0.02);
    EXPECT_NEAR(static_cast<double>(multiplesOfThree) / draws, 1.0 / 3.0, 0.02);

    int negative = 0;
    // This span is 2^32 - 1, the widest that two int bounds can give.
    for (int i = 0; i < draws; ++i) negative += random.Range(INT_MIN, INT_MAX) < 0;
    EXPECT_NEAR(static_cast<double>(negative) / draws, 0.5, 0.02);
}

TEST(PlatformRandom, FloatRangeIncludesBothBoundsInEitherOrder) {
    struct Case {
        float min;
        float max;
    };
    const Case cases[] = {{0.0f, 1.0f}, {-3.5f, -1.25f}, {-1.0f, 1.0f}, {10.0f, 2.0f}, {1e-7f, 2e-7f}};
    Random random(8);
    for (const Case& c : cases) {
        const float lo = std::min(c.min, c.max);
        const float hi = std::max(c.min, c.max);
        // Starting at the opposite ends lets the draws pull both values outwards.
        float smallest = hi;
        float largest = lo;
        for (int i = 0; i < 5000; ++i) {
            const float v = random.Range(c.min, c.max);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            smallest = std::min(smallest, v);
            largest = std::max(largest, v);
        }
        // Spread over the whole interval, not stuck near one end.
        EXPECT_LT(smallest, lo + (hi - lo) * 0.01f);
        // For {10, 2} the draws must get below 2.08 and above 9.92, so reversed bounds still cover
        // the full interval.
        EXPECT_GT(largest, hi - (hi - lo) * 0.01f);
    }
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}

TEST(PlatformRandom, ValueStaysInUnitIntervalWithMeanOneHalf) {
    Random random(21);
    double sum = 0;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        const float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        // The sum is a double so that rounding doesn't build up over 20000 additions.
        sum += v;
    }
    EXPECT_NEAR(sum / draws, 0.5, 0.01);
}

}  // namespace
}  // namespace engine
