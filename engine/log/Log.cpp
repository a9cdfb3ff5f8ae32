// The platform log: stderr on the desktop, the Android system log in the Android build.
#include "engine/log/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace eng {
namespace {

std::mutex& logMutex() {
    static std::mutex mutex;
    return mutex;
}

LogSink& installedSink() {
    static LogSink sink;
    return sink;
}

const char* levelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warn:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

void writePlatform(LogLevel level, std::string_view tag, std::string_view message) {
#ifdef __ANDROID__
    int priority = ANDROID_LOG_INFO;
    switch (level) {
    case LogLevel::Debug:
        priority = ANDROID_LOG_DEBUG;
        break;
    case LogLevel::Info:
        priority = ANDROID_LOG_INFO;
        break;
    case LogLevel::Warn:
        priority = ANDROID_LOG_WARN;
        break;
    case LogLevel::Error:
        priority = ANDROID_LOG_ERROR;
        break;
    }
    __android_log_print(priority, std::string(tag).c_str(), "%.*s",
                        static_cast<int>(message.size()), message.data());
#else
    // One fprintf per line so lines from different threads do not interleave.
    std::fprintf(stderr, "[%.*s] %s: %.*s\n", static_cast<int>(tag.size()), tag.data(),
                 levelName(level), static_cast<int>(message.size()), message.data());
#endif
}

} // namespace

void log(LogLevel level, std::string_view tag, std::string_view message) {
    std::lock_guard lock(logMutex());
    if (installedSink()) {
        installedSink()(level, tag, message);
    } else {
        writePlatform(level, tag, message);
    }
}

void logf(LogLevel level, const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text;
    if (length > 0) {
        text.resize(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, again);
        text.resize(static_cast<std::size_t>(length));
    }
    va_end(again);
    log(level, tag, text);
}

LogSink setLogSink(LogSink sink) {
    std::lock_guard lock(logMutex());
    LogSink previous = std::move(installedSink());
    installedSink() = std::move(sink);
    return previous;
}

} // namespace eng
