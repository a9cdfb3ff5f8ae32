// The game's one generator: a single PCG32 stream, seeded at launch or by the host.
#include "rules/RandomRange.h"

#include "rules/Pcg32.h"

namespace game {

namespace {

Pcg32& generator() {
    static Pcg32 instance(0, kGameRandomSequence);
    return instance;
}

} // namespace

void seedRandom(std::uint32_t seed) {
    generator().seed(seed, kGameRandomSequence);
}

int randomInRange(int lo, int hi) {
    if (hi < lo)
        return lo;
    // The width and the sum in unsigned arithmetic, where they wrap instead of overflowing.
    const std::uint32_t count = std::uint32_t(hi) - std::uint32_t(lo) + 1u;
    return static_cast<int>(std::uint32_t(lo) + generator().nextBelow(count));
}

} // namespace game
