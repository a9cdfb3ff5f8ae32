// The generator behind every random choice of the game, and its inclusive draw.
#pragma once

#include <cstdint>

namespace game {

// The stream every game draws from: the sequence argument of its PCG32 seeding. With it, the
// game's generator seeded with 42 gives the first numbers of the published pcg32 demonstration.
inline constexpr std::uint64_t kGameRandomSequence = 54;

// Starts the game's draws again from `seed`: PCG32 seeded with (seed, kGameRandomSequence).
// The launch seeds it with the time; a host that wants a repeatable game seeds it again
// before the first frame. Until then it is as if seeded with 0.
void seedRandom(std::uint32_t seed);

// An inclusive random integer from lo to hi, from the game's generator, so that a game is a
// function of the seed and of the player's moves alone: lo + nextBelow(hi - lo + 1), the count
// taken modulo 2^32 (so lo = INT_MIN, hi = INT_MAX is one plain draw). hi < lo is a caller's
// mistake; it gives lo and draws nothing. The rules draw through it directly; the scenes reach
// it as Utils::randRange.
int randomInRange(int lo, int hi);

} // namespace game
