// Reading the flags every host takes.
#include "platform/session/HostOptions.h"

#include <charconv>

namespace session {
namespace {

// Turns pairs of a flag and its value into HostOptions, checking each value before it is stored.
// parseHostOptions() walks the arguments and leaves each pair to readHostFlag(), which uses
// parseSize() and parseWholeNumber() for the numbers. The index is shared between the two: reading
// a flag moves it onto the value, and the loop then steps past it. The first bad argument ends the
// walk, with the options read before it already stored.
bool parseSize(const std::string& s, int& w, int& h) {
    // Only the first 'x' splits, so "540x960x2" fails on its second part, "960x2".
    const auto x = s.find('x');
    unsigned long long a = 0, b = 0;
    if (x == std::string::npos || !parseWholeNumber(s.substr(0, x), a) ||
        !parseWholeNumber(s.substr(x + 1), b))
        return false;
    // A window must have some room, and a software frame of this size must fit in memory.
    if (a < 16 || b < 16 || a > 8192 || b > 8192)
        return false;
    // Written only after both checks, so a refused size leaves the earlier one in place.
    w = int(a);
    h = int(b);
    return true;
}

} // namespace

bool parseWholeNumber(const std::string& s, unsigned long long& out) {
    if (s.empty())
        return false;
    // from_chars stops quietly at the first character that is not a digit, so the end is compared
    // too. "12x" is refused but leaves 12 in out, which therefore counts only when the result is
    // true.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

FlagRead readHostFlag(const std::vector<std::string>& args, std::size_t& i, HostOptions& out,
                      std::string& error) {
    // A reference to the flag itself, so it still names the flag after i has moved on.
    const std::string& a = args[i];
    if (a != "--size" && a != "--data" && a != "--lang" && a != "--seed" && a != "--video" &&
        a != "--ads")
        return FlagRead::NotHostFlag;
    if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return FlagRead::Bad;
    }
    const std::string& v = args[++i];
    if (a == "--size") {
        if (!parseSize(v, out.width, out.height)) {
            error = "--size wants WxH in pixels (16 to 8192 each), not '" + v + "'";
            return FlagRead::Bad;
        }
    } else if (a == "--data") {
        if (v.empty()) {
            error = "--data wants a folder";
            return FlagRead::Bad;
        }
        out.dataDir = v;
    } else if (a == "--lang") {
        if (v != "en" && v != "zh") {
            error = "--lang wants en or zh, not '" + v + "'";
            return FlagRead::Bad;
        }
        out.lang = v;
    } else if (a == "--seed") {
        unsigned long long n = 0;
        // Checked before the narrowing below, which would turn 4294967296 into 0.
        if (!parseWholeNumber(v, n) || n > 0xFFFFFFFFull) {
            error = "--seed wants a whole number from 0 to 4294967295, not '" + v + "'";
            return FlagRead::Bad;
        }
        out.seed = unsigned(n);
    } else if (a == "--video") {
        if (v == "ready")
            out.video = VideoMode::Ready;
        else if (v == "none")
            out.video = VideoMode::None;
        else if (v == "instant")
            out.video = VideoMode::Instant;
        else {
            error = "--video wants ready, none or instant, not '" + v + "'";
            return FlagRead::Bad;
        }
    } else { // --ads
        if (v != "shown" && v != "none") {
            error = "--ads wants shown or none, not '" + v + "'";
            return FlagRead::Bad;
        }
        out.adsShown = v == "shown";
    }
    return FlagRead::Read;
}

bool parseHostOptions(const std::vector<std::string>& args, HostOptions& out, std::string& error) {
    // For "--seed 7 --ads none" i goes from 0 to 1 inside the call, to 2 here, to 3 inside the
    // next call, and ends at 4.
    for (std::size_t i = 0; i < args.size(); ++i) {
        switch (readHostFlag(args, i, out, error)) {
        case FlagRead::Read:
            break;
        case FlagRead::Bad:
            return false;
        case FlagRead::NotHostFlag:
            // i has not moved in this case, so it still points at the unknown argument.
            error = "unknown option '" + args[i] + "'";
            return false;
        }
    }
    return true;
}

} // namespace session
