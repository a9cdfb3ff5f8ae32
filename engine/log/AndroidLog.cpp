// The engine's log lines in Android's system log (logcat), through liblog's
// __android_log_print. Linked into the Android library as an object of its own, it puts the
// system log in place while the library is loaded, before JNI_OnLoad runs: nothing in the
// library has to call it. Debian's liblog, which the library links on the desktop, writes the
// same lines to stderr, where the JVM tests read them.
#include "engine/log/Log.h"

#include <android/log.h>

#include <string>

namespace eng {
namespace {

int priorityOf(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return ANDROID_LOG_DEBUG;
    case LogLevel::Info:
        return ANDROID_LOG_INFO;
    case LogLevel::Warn:
        return ANDROID_LOG_WARN;
    case LogLevel::Error:
        return ANDROID_LOG_ERROR;
    }
    return ANDROID_LOG_INFO;
}

void writeSystemLog(LogLevel level, std::string_view tag, std::string_view message) {
    __android_log_print(priorityOf(level), std::string(tag).c_str(), "%.*s",
                        static_cast<int>(message.size()), message.data());
}

const bool installed = (setPlatformLogWriter(&writeSystemLog), true);

} // namespace
} // namespace eng
