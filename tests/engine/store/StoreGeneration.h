// The values one commit of the crash writer holds, all derived from its counter.
#pragma once

#include "engine/store/UserDefault.h"

#include <string>

inline constexpr const char* kCounterKey = "counter";

// Enough text per commit that a write takes a while, and a length that changes from one
// generation to the next, so a torn file could not pass for a whole one.
inline std::string generationText(int counter, int part) {
    const std::size_t length = static_cast<std::size_t>((counter * 37 + part * 101) % 3000);
    return std::to_string(counter) + ":" + std::string(length, static_cast<char>('a' + part));
}

inline void writeGeneration(eng::UserDefault& store, int counter) {
    store.setIntegerForKey(kCounterKey, counter);
    store.setDoubleForKey("half", counter / 2.0);
    store.setBoolForKey("odd", counter % 2 == 1);
    for (int part = 0; part < 8; ++part) {
        store.setStringForKey("text" + std::to_string(part), generationText(counter, part));
    }
}
