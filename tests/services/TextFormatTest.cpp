// Language texts combined with numbers: a text is a format only when it can do no harm.
#include "services/TextFormat.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

using game::formatTextWithNumber;
using game::kFormattedTextMax;

// Steps from character to character by the length each first byte announces, and fails if a
// character is cut short or a following byte is not a continuation. "分" is E5 88 86: E5 is at
// least 0xE0, so three bytes are taken.
bool isWholeUtf8(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        // Comes before the inner loop, which may then read text[i + k] without a bounds check. A
        // three-byte lead with one byte after it fails here.
        if (i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

TEST(TextFormat, OnlyOnePlainPercentDIsUsedAsAFormat) {
    // A lone %d is replaced where it stands; any other text is kept as it is and gets a space and
    // the number after it, so even an empty text gives " 5".
    const struct {
        const char* text;
        int number;
        const char* shown;
    } cases[] = {
        {"Best: %d", 120, "Best: 120"},
        {"%d", -7, "-7"},
        {"最高分：%d", 3, "最高分：3"},
        {"%d left", INT_MIN, "-2147483648 left"},
        {"No number", 5, "No number 5"},
        {"", 5, " 5"},
        // Everything else that would make printf do more than write one int is shown as text.
        {"%s", 1, "%s 1"},
        {"%n", 1, "%n 1"},
        {"Best %d of %d", 2, "Best %d of %d 2"},
        {"%d%%", 50, "%d%% 50"},
        {"%5d", 4, "%5d 4"},
        {"%ld", 4, "%ld 4"},
        {"100%", 4, "100% 4"},
        {"%", 4, "% 4"},
        {"%x", 255, "%x 255"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatTextWithNumber(c.text, c.number), c.shown) << '"' << c.text << '"';
    }
}

TEST(TextFormat, ATextLongerThanTheBufferIsCutBetweenCharactersAndKeepsItsNumber) {
    const std::string longAscii(1000, 'a');
    // 400 characters make 1200 bytes.
    const std::string longChinese = [] {
        std::string text;
        for (int i = 0; i < 400; ++i) {
            text += "分"; // three bytes each, so a byte limit falls inside a character
        }
        return text;
    }();
    for (const std::string& body : {longAscii, longChinese}) {
        // The number goes at the end of a format, after a plain text, or at the start of a format.
        for (const std::string& text : {body + "%d", body, "%d" + body}) {
            const std::string shown = formatTextWithNumber(text, 987654);
            EXPECT_LE(shown.size(), kFormattedTextMax);
            EXPECT_TRUE(isWholeUtf8(shown));
            // A leading number is written before the cut; in the other two texts the body must
            // give way to keep it.
            if (text.starts_with("%d")) {
                EXPECT_TRUE(shown.starts_with("987654"));
            } else {
                EXPECT_TRUE(shown.ends_with("987654")) << shown.substr(shown.size() - 10);
            }
        }
    }
}

TEST(TextFormat, TextsWithNulBytesAreCopiedNotInterpreted) {
    // The explicit length keeps all four bytes; without it the string would end at the NUL, as
    // "A".
    const std::string text("A\0%d", 4);
    EXPECT_EQ(formatTextWithNumber(text, 9), std::string("A\0"
                                                         "9",
                                                         3));
}

} // namespace
