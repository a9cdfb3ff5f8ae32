#include "platform/android/AppInitHook.h"

#include "engine/director/ApplicationProvider.h"
#include "engine/log/Log.h"

eng::Application* tilmoranAndroidAppInit() {
    eng::log(eng::LogLevel::Debug, "main", "tilmoranAndroidAppInit");
    // Lives as long as the process: the engine calls it until the very end. Made once, however
    // many threads ask at the same time.
    static eng::Application* const application = createApplication().release();
    return application;
}
