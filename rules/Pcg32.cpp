// PCG32, XSH-RR 64/32, step by step as the published minimal C library defines it.
#include "rules/Pcg32.h"

namespace game {

void Pcg32::seed(std::uint64_t initState, std::uint64_t sequence) {
    state_ = 0;
    increment_ = (sequence << 1u) | 1u;
    next();
    state_ += initState;
    next();
}

std::uint32_t Pcg32::next() {
    const std::uint64_t old = state_;
    state_ = old * kMultiplier + increment_;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((0u - rotation) & 31u));
}

std::uint32_t Pcg32::nextBelow(std::uint32_t bound) {
    if (bound == 0)
        return next();
    // (2^32 - bound) mod bound, which is 2^32 mod bound, in 32-bit arithmetic.
    const std::uint32_t threshold = (0u - bound) % bound;
    for (;;) {
        const std::uint32_t draw = next();
        if (draw >= threshold)
            return draw % bound;
    }
}

} // namespace game
