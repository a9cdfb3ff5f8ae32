// The desktop program's body: sets up the engine, runs the frame loop and the input script.
#pragma once

#include "platform/desktop/DesktopOptions.h"

#include <string>

namespace desktop {

// Exit codes: 0 done, 1 the program could not run (no window, no game files, no data folder or
// one in use by another copy or that cannot be locked, a failed screenshot), 2 a bad command
// line or script, 3 the game ran but did not save everything (the store could not be read,
// commits failed, or the recording was cut short).
inline constexpr int kExitNotSaved = 3;
int runDesktop(const DesktopOptions& options);

// Where the program's resources are: ../share/tilmoran/resources beside the installed
// executable, else the build tree's folder.
std::string findResourceFolder();

} // namespace desktop
