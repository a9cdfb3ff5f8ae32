// What a host may decide for a launch before the application object starts.
#pragma once

#include <optional>

struct LaunchOptions {
    // A fixed seed for the game's random draws (the desktop program's --seed); none means the
    // current time in whole seconds, as on a phone.
    std::optional<unsigned> randomSeed;
};

// The options of this process; hosts fill them in before the first frame.
LaunchOptions& getLaunchOptions();
