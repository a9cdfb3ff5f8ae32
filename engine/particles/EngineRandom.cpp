// splitmix64: small, fast and good enough for where particles fly.
#include "engine/particles/EngineRandom.h"

namespace eng {

EngineRandom& EngineRandom::shared() {
    static EngineRandom instance;
    return instance;
}

void EngineRandom::seed(std::uint64_t value) {
    state_ = value;
}

std::uint64_t EngineRandom::nextBits() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace eng
