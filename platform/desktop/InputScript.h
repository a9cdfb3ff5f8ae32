// The input script of the desktop program: touches, waits, lifecycle, screenshots.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace desktop {

struct ScriptCommand {
    enum class Kind { Down, Move, Up, Wait, Back, Background, Foreground, Shot, Quit };
    Kind kind = Kind::Quit;
    float x = 0, y = 0; // design units (down, move, up)
    double seconds = 0; // wait
    std::string file;   // shot
    int line = 0;
};

// Reads the whole script before anything runs, so a typo at the end does not waste the run.
// False with "line N: ..." naming the first bad line.
bool parseInputScript(std::string_view text, std::vector<ScriptCommand>& out, std::string& error);

} // namespace desktop
