// The native init hook: what the engine's Android glue calls when the activity's view is
// created, before the first frame.
#pragma once

namespace eng {
class Application;
}

// Logs one line under the tag "main" and returns the application object, creating it on the
// first call. An activity created anew (a rotation, a lost surface) calls the hook again; the
// running game is kept, since the engine, its scenes and the saved state all still use it.
eng::Application* tilmoranAndroidAppInit();
