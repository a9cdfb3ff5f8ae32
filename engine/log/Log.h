// The platform log: tagged lines to stderr on the desktop, to the system log on Android.
#pragma once

#include <functional>
#include <string_view>

namespace eng {

enum class LogLevel { Debug, Info, Warn, Error };

// Writes one line. The game logs nothing during play; the engine logs its errors here.
void log(LogLevel level, std::string_view tag, std::string_view message);

// printf-style convenience; the compiler checks the format against the arguments.
void logf(LogLevel level, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// Tests install a sink to see what would be logged; while one is installed it receives every
// line instead of the platform log. Passing an empty function restores the platform log.
// Returns the sink that was installed before.
using LogSink = std::function<void(LogLevel, std::string_view tag, std::string_view message)>;
LogSink setLogSink(LogSink sink);

// Where lines go when no sink is installed: stderr until a host's build puts its system's log
// there (AndroidLog.cpp, linked into the Android library, does so as the library is loaded).
// Null restores stderr.
using LogWriter = void (*)(LogLevel, std::string_view tag, std::string_view message);
void setPlatformLogWriter(LogWriter writer);

} // namespace eng
