// The platform log: stderr, unless the host library installs its system's log.
#include "engine/log/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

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

// One fprintf per line so lines from different threads do not interleave.
void writeStderr(LogLevel level, std::string_view tag, std::string_view message) {
    std::fprintf(stderr, "[%.*s] %s: %.*s\n", static_cast<int>(tag.size()), tag.data(),
                 levelName(level), static_cast<int>(message.size()), message.data());
}

// Set before any thread logs: at the start of the process, or as a host library is loaded.
LogWriter platformWriter = &writeStderr;

} // namespace

void log(LogLevel level, std::string_view tag, std::string_view message) {
    std::lock_guard lock(logMutex());
    if (installedSink()) {
        installedSink()(level, tag, message);
    } else {
        platformWriter(level, tag, message);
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

void setPlatformLogWriter(LogWriter writer) {
    std::lock_guard lock(logMutex());
    platformWriter = writer ? writer : &writeStderr;
}

LogSink setLogSink(LogSink sink) {
    std::lock_guard lock(logMutex());
    LogSink previous = std::move(installedSink());
    installedSink() = std::move(sink);
    return previous;
}

} // namespace eng
