// Puts the Director on the headless backend: a view of the given frame size with no window and
// the draw-nothing renderer. Used by the test harness and the desktop program's --headless.
#pragma once

#include "engine/backends/headless/HeadlessRenderer.h"

namespace eng::headless {

// Returns the renderer the Director now owns.
HeadlessRenderer* installHeadlessBackend(int frameWidth, int frameHeight);

} // namespace eng::headless
