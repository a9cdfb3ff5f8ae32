// The inclusive random draw behind every random choice of the game.
#include "rules/RandomRange.h"

#include <cstdlib>

namespace game {

int randomInRange(int lo, int hi) {
    const int n = hi - lo + 1;
    return lo + std::rand() % n;
}

} // namespace game
