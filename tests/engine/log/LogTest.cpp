// The log hands whole formatted lines, with level and tag, to the installed sink.
#include "engine/log/Log.h"
#include "tests/engine/support/LogCapture.h"

#include <gtest/gtest.h>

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

} // namespace
