/*
 * Draws from the C library's shared rand() sequence, which srand() seeds.
 */
#include "app/Utils.h"

#include <cstdlib>

int Utils::randRange(int lo, int hi) {
    // Both ends count: 1 to 6 gives n = 6 and remainders 0-5.
    const int n = hi - lo + 1;
    return lo + std::rand() % n;
}
