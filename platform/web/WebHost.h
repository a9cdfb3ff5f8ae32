// The web page's program: the engine on the page's canvas, driven by the browser's frames.
#pragma once

#include "platform/session/HostOptions.h"

namespace web {

// Where the page keeps things: the packed resources and the folder the browser's store is
// mounted on (the page mounts and loads it before the program starts).
inline constexpr const char* kResourceFolder = "/resources";
inline constexpr const char* kDataFolder = "/data";

// Sets up the engine and the game, then hands the frame loop to the browser and returns at
// once. Returns 0 when the game runs, 1 when it could not start (already logged).
int startWeb(const session::HostOptions& options);

// Starts the frame loop again after it stopped for want of anything to do; nothing when it
// runs.
void wakePage();

} // namespace web
