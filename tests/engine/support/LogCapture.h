// Collects what the engine logs while a test runs, instead of printing it.
#pragma once

#include "engine/log/Log.h"

#include <string>
#include <vector>

// While an instance lives, every engine log call is copied into lines in call order. The
// destructor puts the earlier sink back, so nested captures must end in reverse order; copying is
// off because the sink holds this object's address.
class LogCapture {
public:
    struct Line {
        eng::LogLevel level;
        std::string tag;
        std::string message;
    };

    LogCapture() {
        previous = eng::setLogSink(
            [this](eng::LogLevel level, std::string_view tag, std::string_view message) {
                lines.push_back({level, std::string(tag), std::string(message)});
            });
    }
    ~LogCapture() { eng::setLogSink(std::move(previous)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> lines;

private:
    eng::LogSink previous;
};
