// rand() and srand() as the GNU C library computes them (its default additive-feedback
// generator), in place of the browser C library's own. The game draws every piece through
// rand(), so with these a seed gives the same pieces in the page as in the desktop program:
// a seed someone shares, or a test that plays both, makes the same game.
#include <cstdint>
#include <cstdlib>

namespace {

constexpr int kDegree = 31;
constexpr int kSeparation = 3;
constexpr int kDiscarded = 310;

struct State {
    std::int32_t table[kDegree];
    int front = kSeparation; // index of the element kSeparation ahead of rear
    int rear = 0;
};

State state;
bool seeded = false;

void seedState(unsigned seed) {
    std::int32_t word = std::int32_t(seed == 0 ? 1 : seed);
    state.table[0] = word;
    for (int i = 1; i < kDegree; ++i) {
        // 16807 * word mod (2^31 - 1), without overflow (Schrage's method), as glibc does.
        const std::int32_t hi = word / 127773;
        const std::int32_t lo = word % 127773;
        word = 16807 * lo - 2836 * hi;
        if (word < 0)
            word += 2147483647;
        state.table[i] = word;
    }
    state.front = kSeparation;
    state.rear = 0;
    seeded = true;
    for (int i = 0; i < kDiscarded; ++i)
        std::rand();
}

} // namespace

extern "C" {

void srand(unsigned seed) {
    seedState(seed);
}

int rand(void) {
    if (!seeded)
        seedState(1);
    std::uint32_t& f = reinterpret_cast<std::uint32_t&>(state.table[state.front]);
    f += std::uint32_t(state.table[state.rear]);
    const int result = int(f >> 1);
    state.front = (state.front + 1) % kDegree;
    state.rear = (state.rear + 1) % kDegree;
    return result;
}

} // extern "C"
