// The command line of the desktop program.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace desktop {

enum class VideoMode { Ready, None, Instant };

struct DesktopOptions {
    int width = 540;
    int height = 960;
    std::string dataDir;             // empty: the user's data folder for the program
    std::optional<std::string> lang; // "en" or "zh"; empty: from the locale
    std::optional<unsigned> seed;    // replaces the time seed
    VideoMode video = VideoMode::Ready;
    bool adsShown = true;
    bool headless = false;
    std::string inputFile;
    std::string frameLog;   // empty: none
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
