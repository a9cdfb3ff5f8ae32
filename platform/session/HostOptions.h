// The options every host takes: the screen's size, the seed, the language, how rewarded videos
// and ads answer, and the data folder. The desktop's command line and the page's URL query
// both come down to these flags.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace session {

enum class VideoMode { Ready, None, Instant };

struct HostOptions {
    int width = 540;
    int height = 960;
    std::string dataDir;             // empty: the user's data folder for the program
    std::optional<std::string> lang; // "en" or "zh"; empty: from the locale
    std::optional<unsigned> seed;    // replaces the time seed
    VideoMode video = VideoMode::Ready;
    bool adsShown = true;
};

enum class FlagRead { NotHostFlag, Read, Bad };

// Reads args[i] if it is one of the flags above, moving i onto its value; Bad sets a message
// naming the bad argument. A host with flags of its own reads them where this says NotHostFlag.
FlagRead readHostFlag(const std::vector<std::string>& args, std::size_t& i, HostOptions& out,
                      std::string& error);

// Only the flags above; anything else is an unknown option.
bool parseHostOptions(const std::vector<std::string>& args, HostOptions& out, std::string& error);

// A plain decimal with no sign, spaces or trailing text.
bool parseWholeNumber(const std::string& s, unsigned long long& out);

} // namespace session
