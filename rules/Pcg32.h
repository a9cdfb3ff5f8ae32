// PCG32 (M. E. O'Neill, "PCG: A Family of Simple Fast Space-Efficient Statistically Good
// Algorithms for Random Number Generation", 2014): the generator pcg32 of the paper's minimal C
// library, XSH-RR output over a 64-bit linear congruential state. Written out here, rather
// than taken from the C library, so that a seed draws the same numbers on every platform and
// anyone can reproduce them from the published definition.
#pragma once

#include <cstdint>

namespace game {

class Pcg32 {
public:
    static constexpr std::uint64_t kMultiplier = 6364136223846793005ull;

    // pcg32_srandom_r(initState, sequence): the sequence picks one of 2^63 streams.
    Pcg32(std::uint64_t initState, std::uint64_t sequence) { seed(initState, sequence); }

    void seed(std::uint64_t initState, std::uint64_t sequence);

    // pcg32_random_r: the next 32 bits.
    std::uint32_t next();

    // pcg32_boundedrand_r: uniform in [0, bound) for bound >= 1, by rejection. Draws below
    // 2^32 mod bound are thrown away, so every result stands for the same number of the 2^32
    // possible draws; the result is then the draw mod bound. bound 0 stands for 2^32: one draw,
    // as it is.
    std::uint32_t nextBelow(std::uint32_t bound);

private:
    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 1;
};

} // namespace game
