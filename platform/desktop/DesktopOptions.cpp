// Flag parsing and the --help text.
#include "platform/desktop/DesktopOptions.h"

namespace desktop {

// Turns the command line into a DesktopOptions and holds the text behind --help. parseOptions
// walks the arguments once from left to right and offers each to session::readHostFlag first; what
// that does not claim goes through the desktop's own chain of flags. A flag with a value moves the
// shared index past it, so the loop's next step lands on the following flag. The first bad
// argument ends the walk with a message in error. The usage text and the chain are separate and
// kept in step by hand, so a new flag needs an entry in both.
const char* usageText() {
    // Neighbouring literals join into one string, so each line of help needs its own \n. The
    // string lives as long as the program, and the caller must not free it.
    return "Usage: tilmoran [options]\n"
           "\n"
           "Tilmoran, the tile-placement puzzle, in a desktop window.\n"
           "\n"
           "  --size WxH               window size in pixels (default 540x960)\n"
           "  --data DIR               folder for the saved games and settings\n"
           "                           (default: the user's data folder)\n"
           "  --lang en|zh             language the game is told the device uses\n"
           "                           (default: from the locale)\n"
           "  --seed N                 seed for the game's random draws (default: the time)\n"
           "  --video ready|none|instant\n"
           "                           rewarded videos: ready to play as an overlay, never\n"
           "                           ready, or ready and completed at once (default ready)\n"
           "  --ads shown|none         show the banner and interstitial placeholders, or answer\n"
           "                           ad requests without showing anything (default shown)\n"
           "  --headless               no window; game time advances 1/60 s per frame as fast\n"
           "                           as it can\n"
           "  --input FILE             run a script of input commands, one per line:\n"
           "                             down X Y | move X Y | up X Y   touch (design units)\n"
           "                             wait SECONDS                   let game time pass\n"
           "                             back                           the back key\n"
           "                             background | foreground        leave and come back\n"
           "                             shot FILE.png                  save the screen\n"
           "                             quit                           leave\n"
           "                           numbers are plain decimals (12, -3.5); '#' starts a\n"
           "                           comment; a bad line stops the run with its line number;\n"
           "                           the script starts once the first frame has run and at\n"
           "                           its end the program leaves as on exit\n"
           "  --record FILE            write the session to FILE as an input script: every\n"
           "                           touch, back, background and foreground, with the real\n"
           "                           time between them; its first line names the flags\n"
           "                           that replay it (with --headless --input FILE on an\n"
           "                           empty data folder, or a copy of the one recorded on);\n"
           "                           FILE is a regular file outside the data folder\n"
           "  --autoplay [N]           the game plays itself: it picks a mode, plays round\n"
           "                           after round at a pace to watch and answers the dialogs\n"
           "                           (videos only with --video instant); any touch or key\n"
           "                           hands control back. With N it stops after N moves;\n"
           "                           --headless --autoplay N plays them as fast as it can,\n"
           "                           leaves and prints the moves per second\n"
           "  --frame-log FILE         write one line per frame: its number, when it ended\n"
           "                           (ns of the real-time clock), how long it took (us) and\n"
           "                           whether it was drawn (1) or left as it was (0)\n"
           "  --sound-log FILE         play no sound; write each sound call to FILE instead,\n"
           "                           one line each (preload, play with its loop, pitch,\n"
           "                           pan and gain, stop, volume, pause and resume), the\n"
           "                           file relative to the resource folder\n"
           "  --help                   show this text\n"
           "  --version                show the version\n"
           "\n"
           "Keys: Escape is back, F11 or Alt+Enter toggles full screen.\n"
           "\n"
           "Exit status: 0 done; 1 the program could not run (no window, no game files, the\n"
           "data folder missing, in use by another copy or not lockable); 2 a bad option or\n"
           "script line; 3 the game ran but did not save everything (the store could not be\n"
           "read or written, or the recording was cut short).\n";
}

// The walk starts at index 0, so args must come without the program's name, which would otherwise
// be read as an option. out is not reset: fields no flag touches keep what the caller put there, a
// repeated flag overwrites its earlier value, and after a failure the flags already read stay set.
bool parseOptions(const std::vector<std::string>& args, DesktopOptions& out, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the flag, whatever it looks like: in "--input --headless" the
        // file name is "--headless". It captures i by reference, and that is how the value gets
        // skipped by the loop.
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        // The loop adds just one to i after a host flag, so readHostFlag has to leave i on the
        // last argument it used.
        const session::FlagRead host = session::readHostFlag(args, i, out, error);
        // readHostFlag was handed error, so no message is added here.
        if (host == session::FlagRead::Bad)
            return false;
        if (host == session::FlagRead::Read)
            continue;
        std::string v;
        if (a == "--help" || a == "-h") {
            // Parsing goes on after --help and --version, so a bad argument further along still
            // makes the whole call fail.
            out.help = true;
        } else if (a == "--version") {
            out.version = true;
        } else if (a == "--headless") {
            out.headless = true;
        } else if (a == "--record") {
            if (!value(v))
                return false;
            // An empty name would leave recordFile as it is without the flag, and the request to
            // record would pass unnoticed.
            if (v.empty()) {
                error = "--record wants a file";
                return false;
            }
            out.recordFile = v;
        } else if (a == "--autoplay") {
            out.autoplay = true;
            // The count is optional: a plain number right after the flag is it.
            unsigned long long n = 0;
            // If the next argument is not a whole number it is left alone and the loop reads it as
            // a flag: "--autoplay --headless" sets both and keeps autoplayMoves as it was.
            if (i + 1 < args.size() && session::parseWholeNumber(args[i + 1], n)) {
                // Zero is refused because autoplayMoves uses 0 for playing without a limit. The
                // upper bound also keeps n within a 32-bit int for the cast below.
                if (n < 1 || n > 100000000ull) {
                    error = "--autoplay wants a number of moves from 1 to 100000000, not '" +
                            args[i + 1] + "'";
                    return false;
                }
                out.autoplayMoves = int(n);
                // Steps over the count. In "--autoplay 500 --headless" i goes from 0 to 1 here and
                // the loop then moves it to 2, the next flag.
                ++i;
            }
        } else if (a == "--input") {
            if (!value(v))
                return false;
            out.inputFile = v;
        } else if (a == "--frame-log") {
            if (!value(v))
                return false;
            out.frameLog = v;
        } else if (a == "--sound-log") {
            if (!value(v))
                return false;
            out.soundLog = v;
        } else {
            // Stray words end up here as well as misspelt flags, since there are no positional
            // arguments.
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    // An empty command line succeeds too. Flags are checked one at a time, and how they combine is
    // left to the caller.
    return true;
}

} // namespace desktop
