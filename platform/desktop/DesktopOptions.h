// The command line of the desktop program.
#pragma once

#include "platform/session/HostOptions.h"

#include <string>
#include <vector>

namespace desktop {

using session::VideoMode;

// The flags every host takes, and those of a program with a terminal and a file system.
struct DesktopOptions : session::HostOptions {
    bool headless = false;
    std::string inputFile;
    std::string frameLog;   // empty: none
    std::string soundLog;   // --sound-log: the sounds are written there instead of played
    std::string recordFile; // --record: the session is written there as an input script
    bool autoplay = false;  // --autoplay [N]
    int autoplayMoves = 0;  // N; 0 plays on until the player takes over
    bool help = false;
    bool version = false;
};

// False with a message naming the bad argument.
bool parseOptions(const std::vector<std::string>& args, DesktopOptions& out, std::string& error);
const char* usageText();

} // namespace desktop
