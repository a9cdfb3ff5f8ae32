// The game's generator against the published definition of PCG32, and the range draw over it.
//
// The expected numbers were computed apart from this code, with this Python transcription of
// the pcg32 minimal C library (pcg32_srandom_r, pcg32_random_r, pcg32_boundedrand_r):
//
//   M = (1 << 64) - 1
//   class P:
//       def __init__(s, initstate, initseq):
//           s.state = 0; s.inc = ((initseq << 1) | 1) & M
//           s.next(); s.state = (s.state + initstate) & M; s.next()
//       def next(s):
//           old = s.state
//           s.state = (old * 6364136223846793005 + s.inc) & M
//           xs = (((old >> 18) ^ old) >> 27) & 0xffffffff
//           rot = old >> 59
//           return ((xs >> rot) | (xs << ((-rot) & 31))) & 0xffffffff
//       def bounded(s, b):
//           t = ((1 << 32) - b) % b
//           while True:
//               r = s.next()
//               if r >= t: return r % b
//
// Seeded (42, 54) its first six outputs are also those the pcg32 demonstration program prints.
#include "rules/Pcg32.h"
#include "rules/RandomRange.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

namespace {

std::vector<std::uint32_t> firstOutputs(game::Pcg32& g, int count) {
    std::vector<std::uint32_t> out;
    for (int i = 0; i < count; ++i)
        out.push_back(g.next());
    return out;
}

TEST(Pcg32, MatchesThePublishedReferenceOutputs) {
    struct Case {
        std::uint64_t state, sequence;
        std::vector<std::uint32_t> expected;
    };
    const Case cases[] = {
        {42, 54, {0xa15c02b7, 0x7b47f409, 0xba1d3330, 0x83d2f293, 0xbfa4784b, 0xcbed606e}},
        {0, 54, {0x47c28b93, 0xb98f6a27, 0x7d3dcb1e}},
        {4294967295u, 54, {0x1836f28a, 0x41720992, 0x67039735}},
    };
    for (const Case& c : cases) {
        game::Pcg32 g(c.state, c.sequence);
        EXPECT_EQ(firstOutputs(g, int(c.expected.size())), c.expected) << c.state;
        // Seeding again starts the same stream over.
        g.seed(c.state, c.sequence);
        EXPECT_EQ(g.next(), c.expected.front()) << c.state;
    }
}

// 2^32 mod (2^31 + 1) is 2^31 - 1, so about half the draws are thrown away: the second output
// of seed 42, 0x7b47f409, is below it and skipped.
TEST(Pcg32, BoundedDrawsRejectTheBiasedLowEnd) {
    game::Pcg32 g(42, 54);
    const std::vector<std::uint32_t> got = {g.nextBelow(0x80000001u), g.nextBelow(0x80000001u),
                                            g.nextBelow(0x80000001u), g.nextBelow(0x80000001u)};
    EXPECT_EQ(got, (std::vector<std::uint32_t>{559678134, 974992175, 64156306, 1067743306}));

    game::Pcg32 plain(42, 54);
    EXPECT_EQ(plain.nextBelow(0), 0xa15c02b7u) << "bound 0 stands for 2^32";
    EXPECT_EQ(plain.nextBelow(1), 0u);
    EXPECT_EQ(plain.next(), 0xba1d3330u) << "a bound of 1 still takes one draw";
}

TEST(RandomRange, DrawsFromTheGameStreamAsDocumented) {
    game::seedRandom(42);
    std::vector<int> dice;
    for (int i = 0; i < 10; ++i)
        dice.push_back(game::randomInRange(1, 6));
    EXPECT_EQ(dice, (std::vector<int>{4, 4, 3, 2, 2, 5, 6, 4, 1, 3}));

    // The whole int range is one draw offset by lo, wrapping.
    game::seedRandom(42);
    EXPECT_EQ(game::randomInRange(INT_MIN, INT_MAX), 559678135);
    EXPECT_EQ(game::randomInRange(INT_MIN, INT_MAX), -79170551);

    // An empty range is lo and takes nothing from the stream; a single value takes one draw.
    game::seedRandom(42);
    EXPECT_EQ(game::randomInRange(5, 4), 5);
    EXPECT_EQ(game::randomInRange(-3, -3), -3);
    game::Pcg32 reference(42, game::kGameRandomSequence);
    reference.next();
    EXPECT_EQ(game::randomInRange(0, 999), int(reference.next() % 1000));
}

} // namespace
