// The shared helpers: list splitting, number text, colours, screen centre, platform questions.
#include "services/Utils.h"
#include "tests/services/ServicesFixture.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using servicestest::ServicesTest;
using Pieces = std::vector<std::string>;

// An empty text or one of separators alone gives an empty list, and with no separators the whole
// text is one piece. Each character of the separator string splits by itself, so "a;b, c" with ",;
// " gives three pieces.
TEST(UtilsSplit, RunsOfSeparatorsCountAsOneAndNoPieceIsEmpty) {
    const struct {
        std::string text;
        const char* separators;
        Pieces pieces;
    } cases[] = {
        {"1,2,3", ",", {"1", "2", "3"}},
        {",1,,2,", ",", {"1", "2"}},
        {"3,,4,", ",", {"3", "4"}},
        {"", ",", {}},
        {",,,", ",", {}},
        {"42", ",", {"42"}},
        {"a;b, c", ",; ", {"a", "b", "c"}},
        {"abc", "", {"abc"}},
    };
    for (const auto& c : cases) {
        // Copied before the call, since a tokeniser that writes terminators into its input would
        // change the text itself.
        const std::string before = c.text;
        EXPECT_EQ(Utils::split(c.text, c.separators), c.pieces) << '"' << c.text << '"';
        EXPECT_EQ(c.text, before) << "the caller's text is left as it was";
    }
}

TEST(UtilsSplit, InterleavedSplitsDoNotDisturbEachOther) {
    // The C tokeniser keeps its place in hidden state; a split inside a loop over another
    // split's pieces would lose it.
    std::vector<Pieces> inner;
    // The outer split gives "1;2" and "3;4"; each is split again while the loop still has the
    // outer list in use.
    for (const std::string& row : Utils::split("1;2,3;4", ",")) {
        inner.push_back(Utils::split(row, ";"));
    }
    EXPECT_EQ(inner, (std::vector<Pieces>{{"1", "2"}, {"3", "4"}}));
}

TEST(UtilsText, NumbersAreWrittenAsPercentD) {
    EXPECT_EQ(Utils::convertToString(0), "0");
    EXPECT_EQ(Utils::convertToString(-12), "-12");
    EXPECT_EQ(Utils::convertToString(1234567), "1234567");
    // INT_MIN has no positive counterpart in an int, so code that negates first and then writes
    // digits would overflow here.
    EXPECT_EQ(Utils::convertToString(INT_MIN), "-2147483648");
}

TEST(UtilsColour, HexColourBytesAndLowAlphaByte) {
    // The bytes run red, green, blue from the high end: 0x33 is 51, 0x66 is 102, 0x99 is 153.
    EXPECT_EQ(Utils::convertHexColorTo4B(0x336699, 255), eng::Color4B(51, 102, 153, 255));
    EXPECT_EQ(Utils::convertHexColorTo4B(0, 144), eng::Color4B(0, 0, 0, 144));
    // The colour's top byte FF is dropped, and of alpha 0x1C0 just the low byte C0 stays, so
    // neither spills into another channel.
    EXPECT_EQ(Utils::convertHexColorTo4B(0xFF123456u, 0x1C0), eng::Color4B(0x12, 0x34, 0x56, 0xC0));
}

TEST(UtilsFont, BothFontsAreTheBundledTtf) {
    EXPECT_STREQ(Utils::getFont(), "font/Baloo-Regular.ttf");
    EXPECT_STREQ(Utils::getFontEmbed(), "font/Baloo-Regular.ttf");
}

TEST_F(ServicesTest, ScreenCentreAndDisplaySizeFollowTheDesignResolution) {
    useWindow(720, 1280);
    // Window and design are both 9:16, so the scale is 1280 / 1920 = 2/3 and the width stays 720 /
    // (2/3) = 1080. The expected values are therefore design units, not the window's pixels.
    eng::Director::getInstance()->getOpenGLView()->setDesignResolutionSize(
        1080, 1920, eng::ResolutionPolicy::FIXED_HEIGHT);
    EXPECT_EQ(Utils::getScreenCenter(), eng::Vec2(540, 960));
    EXPECT_EQ(Utils::getDisplayWidth(), 1080.0f);
    EXPECT_EQ(Utils::getDisplayHeight(), 1920.0f);
}

TEST_F(ServicesTest, ChineseIsWhatTheHostSaysAndNoWhenItCannotSay) {
    // Must run before the first hostSaysChinese call, while there is no host answer to read.
    EXPECT_FALSE(Utils::isChineseSimplified()) << "no host method";
    hostSaysChinese(true);
    EXPECT_TRUE(Utils::isChineseSimplified());
    // Switching back to false shows that the earlier true is not remembered.
    hostSaysChinese(false);
    EXPECT_FALSE(Utils::isChineseSimplified());
    EXPECT_FALSE(Utils::isIPad());
}

} // namespace
