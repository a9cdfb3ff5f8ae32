// The application base and the platform queries.
#include "engine/director/Application.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace eng {
namespace {
Application* current = nullptr;
}

// Applications stack through previous_: constructing B after A makes B current, and destroying B
// brings A back.
Application::Application() : previous_(current) {
    current = this;
}

Application::~Application() {
    if (current == this)
        current = previous_;
}

Application* Application::getInstance() {
    return current;
}

Platform Application::getTargetPlatform() const {
#if defined(__ANDROID__)
    return Platform::Android;
#else
    return Platform::Linux;
#endif
}

const char* Application::getCurrentLanguageCode() const {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        // An empty variable counts as unset, and the next in order is tried.
        if (value && *value) {
            // Only the first two letters matter: zh_TW.UTF-8 gives "zh", while fr_FR gives "en".
            if (std::strncmp(value, "zh", 2) == 0)
                return "zh";
            return "en";
        }
    }
    return "en";
}

} // namespace eng
