// Counters and scores stop at the largest value they can hold instead of overflowing.
#pragma once

#include <algorithm>
#include <climits>

namespace counters {

// The highest score the game keeps; a score that would pass it stays there.
inline constexpr int kScoreLimit = INT_MAX;
// The highest count of launches or games started.
inline constexpr int kCountLimit = INT_MAX;

// a + b, held to the int range.
constexpr int saturatingAdd(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

} // namespace counters
