// The engine's own random numbers (particles), apart from the generator the game's draws use
// (which the engine cannot even reach), so that effects never change what a seed deals.
#pragma once

#include <cstdint>

namespace eng {

class EngineRandom {
public:
    static EngineRandom& shared();

    void seed(std::uint64_t value);
    std::uint64_t nextBits();
    // Uniform in [0, 1).
    float next01() { return float(nextBits() >> 40) / float(1u << 24); }
    // Uniform in [-1, 1).
    float nextMinus1To1() { return next01() * 2 - 1; }

    explicit EngineRandom(std::uint64_t seedValue = 0x9E3779B97F4A7C15ull) { seed(seedValue); }

private:
    std::uint64_t state_ = 0;
};

} // namespace eng
