#include "platform/android/AppInitHook.h"

#include "app/AppLifecycle.h"
#include "engine/log/Log.h"

#include <memory>

eng::Application* tilmoranAndroidAppInit() {
    eng::log(eng::LogLevel::Debug, "main", "tilmoranAndroidAppInit");
    // Lives as long as the process: the engine calls it until the very end.
    static std::unique_ptr<AppLifecycle> application;
    if (!application)
        application = std::make_unique<AppLifecycle>();
    return application.get();
}
