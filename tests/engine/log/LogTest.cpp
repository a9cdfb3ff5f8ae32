// The log hands whole formatted lines, with level and tag, to the installed sink, or else to the
// platform writer.
#include "engine/log/Log.h"
#include "tests/engine/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(LogTest, FormattedLinesOfAnyLengthArriveWhole) {
    LogCapture logged;
    const std::string longText(20000, 'x');
    eng::logf(eng::LogLevel::Error, "Store", "%s has %d keys (%s)", "file", 3, longText.c_str());
    eng::log(eng::LogLevel::Warn, "Audio", "no device");
    ASSERT_EQ(logged.lines.size(), 2u);
    EXPECT_EQ(logged.lines[0].level, eng::LogLevel::Error);
    EXPECT_EQ(logged.lines[0].tag, "Store");
    EXPECT_EQ(logged.lines[0].message, "file has 3 keys (" + longText + ")");
    EXPECT_EQ(logged.lines[1].level, eng::LogLevel::Warn);
    EXPECT_EQ(logged.lines[1].message, "no device");
}

std::vector<std::string>& writtenLines() {
    static std::vector<std::string> lines;
    return lines;
}

void writeToList(eng::LogLevel, std::string_view tag, std::string_view message) {
    writtenLines().push_back(std::string(tag) + ": " + std::string(message));
}

// A platform writer (the Android library's system log) takes the lines no sink takes; a sink
// still comes first, and taking the writer away gives the lines back to stderr.
TEST(LogTest, ThePlatformWriterTakesWhatNoSinkTakes) {
    writtenLines().clear();
    eng::setPlatformLogWriter(&writeToList);
    eng::log(eng::LogLevel::Info, "Host", "to the system log");
    {
        LogCapture logged;
        eng::log(eng::LogLevel::Info, "Host", "to the sink");
        EXPECT_EQ(logged.lines.size(), 1u);
    }
    eng::setPlatformLogWriter(nullptr);
    testing::internal::CaptureStderr();
    eng::log(eng::LogLevel::Warn, "Host", "to stderr again");
    const std::string stderrText = testing::internal::GetCapturedStderr();
    EXPECT_EQ(writtenLines(), std::vector<std::string>{"Host: to the system log"});
    EXPECT_EQ(stderrText, "[Host] warning: to stderr again\n");
}

} // namespace
