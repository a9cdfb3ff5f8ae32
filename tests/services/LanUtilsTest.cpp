// Texts by key in the language the host reports, with fallbacks no language file can break.
#include "services/LanUtils.h"
#include "services/TextFormat.h"
#include "tests/engine/support/LogCapture.h"
#include "tests/services/ServicesFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every key the game looks up.
const char* const kGameKeys[] = {
    "BEST",          "REFRESH_TIME", "REFRESH_DONE",   "REVIVE_DONE",   "GAME_OVER",
    "NO_MOVE",       "REVIVE_TITLE", "REVIVE_CONTENT", "REFRESH_TITLE", "REFRESH_CONTENT",
    "WATCH_TIME",    "PAUSE",        "RATE_US_DESC",   "GUIDE_TITLE_0", "GUIDE_TITLE_1",
    "GUIDE_TITLE_2", "GUIDE_TEXT_0", "GUIDE_TEXT_1",   "GUIDE_TEXT_2",
};

// Writes language files into the temporary resource root and reads them back through LanUtils. The
// files go under ipadhd_en because that is the search path the base fixture sets. A test puts its
// files in place and sets the host's answer before the first lookup, since the language is settled
// once per run; forgetRun starts another run on the same files.
class LanUtilsTest : public servicestest::ServicesTest {
protected:
    // An English device unless a test says otherwise; the host answers, so only what the texts
    // themselves log is logged.
    void SetUp() override {
        ServicesTest::SetUp();
        hostSaysChinese(false);
    }
    void writeEnglish(const std::string& json) {
        resources.write("ipadhd_en/language/en.json", json);
    }
    void writeChinese(const std::string& json) {
        resources.write("ipadhd_en/language/cn.json", json);
    }
    void writeBoth() {
        writeEnglish(R"({"BEST": "Best: %d", "PAUSE": "Paused", "GAME_OVER": "Game Over",
                         "NO_MOVE": "No more moves"})");
        writeChinese(R"({"BEST": "最高分：%d", "PAUSE": "暂停", "GAME_OVER": "游戏结束"})");
    }
    // Asks for the instance at each call, because forgetRun destroys it and a reference kept
    // across that would point at the old object.
    static LanUtils& texts() { return *LanUtils::getInstance(); }
};

TEST_F(LanUtilsTest, EnglishUnlessTheHostReportsSimplifiedChinese) {
    writeBoth();
    EXPECT_STREQ(texts().getLocalString("PAUSE"), "Paused");
    EXPECT_EQ(texts().getLocalFormat("BEST", 120), "Best: 120");

    // The files stay on disk; forgetting the run is what lets the new host answer count.
    forgetRun();
    hostSaysChinese(true);
    EXPECT_STREQ(texts().getLocalString("PAUSE"), "暂停");
    EXPECT_STREQ(texts().getLocalString("GAME_OVER"), "游戏结束");
    EXPECT_EQ(texts().getLocalFormat("BEST", 120), "最高分：120");
}

// The host's answer changes in the middle of a run with both files present, and the text must stay
// English, so a screen cannot end up in two languages.
TEST_F(LanUtilsTest, TheLanguageIsChosenOncePerRun) {
    writeBoth();
    EXPECT_STREQ(texts().getLocalString("PAUSE"), "Paused");
    hostSaysChinese(true);
    EXPECT_STREQ(texts().getLocalString("PAUSE"), "Paused");
}

// Callers may hold the returned pointer, so later lookups must not move or free a text. This also
// covers an unknown key, whose text is the key itself and therefore has to be a copy that LanUtils
// owns.
TEST_F(LanUtilsTest, ATextStaysTheSamePointerForTheRun) {
    writeBoth();
    const char* first = texts().getLocalString("PAUSE");
    std::string unknown = "NOT_A_KEY";
    const char* key = texts().getLocalString(unknown.c_str());
    unknown.assign(100, 'x'); // the caller's key is gone; the text must not be
    for (const char* other : kGameKeys) {
        texts().getLocalString(other);
    }
    // EXPECT_EQ on two char pointers compares addresses, and EXPECT_STREQ below compares the
    // characters, so both the place and the content are held.
    EXPECT_EQ(texts().getLocalString("PAUSE"), first);
    EXPECT_STREQ(first, "Paused");
    EXPECT_STREQ(key, "NOT_A_KEY");
    EXPECT_EQ(texts().getLocalString("NOT_A_KEY"), key);
}

// The fallback works key by key: PAUSE can come from cn.json while NO_MOVE comes from en.json.
// REVIVE_TITLE is in neither file, so the key is shown, and an empty key gives an empty text, not
// null.
TEST_F(LanUtilsTest, AMissingKeyFallsBackToEnglishThenToTheKey) {
    writeBoth();
    hostSaysChinese(true);
    EXPECT_STREQ(texts().getLocalString("NO_MOVE"), "No more moves") << "missing from cn.json";
    EXPECT_STREQ(texts().getLocalString("REVIVE_TITLE"), "REVIVE_TITLE") << "missing from both";
    EXPECT_STREQ(texts().getLocalString(""), "");
}

// The Chinese values are a number, a null, an object and an array, so all four lookups must reach
// en.json. The formatted lookup follows the same path: BEST takes "Best: %d" from English and
// gives "Best: 3".
TEST_F(LanUtilsTest, AValueThatIsNotAStringCountsAsMissing) {
    writeEnglish(R"({"PAUSE": "Paused", "BEST": "Best: %d", "GAME_OVER": "Game Over",
                     "NO_MOVE": "No more moves"})");
    writeChinese(R"({"PAUSE": 7, "BEST": null, "GAME_OVER": {"text": "x"}, "NO_MOVE": ["x"]})");
    hostSaysChinese(true);
    EXPECT_STREQ(texts().getLocalString("PAUSE"), "Paused");
    EXPECT_STREQ(texts().getLocalString("GAME_OVER"), "Game Over");
    EXPECT_STREQ(texts().getLocalString("NO_MOVE"), "No more moves");
    EXPECT_EQ(texts().getLocalFormat("BEST", 3), "Best: 3");
}

TEST_F(LanUtilsTest, AFileThatDoesNotParseHasNoKeysAndLogsOneLine) {
    const std::string broken[] = {
        R"({"PAUSE": "Paused",)", // cut off
        R"(["PAUSE", "Paused"])", // not an object
        "",                       // empty
        "\xff\xfe{}",             // not text at all
        std::string(5000, '['),   // nested past the reader's stack limit, where it throws
        R"({"PAUSE": [[[[)" + std::string(5000, '[') + "}",
    };
    for (const std::string& text : broken) {
        // Without a new run the texts loaded for the previous case would answer and this file
        // would not be read.
        forgetRun();
        writeEnglish(text);
        LogCapture logged;
        EXPECT_STREQ(texts().getLocalString("PAUSE"), "PAUSE") << text.substr(0, 40);
        // One line per broken file, whichever way it is broken, so a damaged file is noticed
        // without flooding the log.
        EXPECT_EQ(logged.lines.size(), 1u) << text.substr(0, 40);
    }
}

// Files that parse but give nothing to show, or values that are not texts, are said once too.
TEST_F(LanUtilsTest, AnEmptyOrWronglyTypedLanguageObjectLogsOneLine) {
    // A language file and a piece of the single log line it must cause.
    struct Case {
        const char* text;
        const char* says;
    };
    // The second object holds four values of the wrong type, which the line sums up by count; the
    // third has one bad value beside a good one, and the line names its key.
    const Case cases[] = {
        {"{}", "no texts"},
        {R"({"PAUSE": 12, "BEST": ["x"], "NO_MOVE": {"a": 1}, "GAME_OVER": null})", "4 of"},
        {R"({"PAUSE": "Paused", "BEST": true})", "\"BEST\""},
    };
    for (const Case& c : cases) {
        forgetRun();
        writeEnglish(c.text);
        LogCapture logged;
        EXPECT_STREQ(texts().getLocalString("GAME_OVER"), "GAME_OVER") << c.text;
        // A second lookup in the same run must not add another line.
        texts().getLocalString("NO_MOVE");
        // An assertion, since the checks below index the first line.
        ASSERT_EQ(logged.lines.size(), 1u) << c.text;
        EXPECT_NE(logged.lines[0].message.find(c.says), std::string::npos)
            << logged.lines[0].message;
        EXPECT_NE(logged.lines[0].message.find("en.json"), std::string::npos);
    }
}

// With cn.json unreadable, its keys all count as missing and en.json answers. The one logged line
// is for the Chinese file; the good English file adds none.
TEST_F(LanUtilsTest, ABrokenChineseFileStillShowsEnglish) {
    writeBoth();
    writeChinese("{ not json");
    hostSaysChinese(true);
    LogCapture logged;
    EXPECT_STREQ(texts().getLocalString("PAUSE"), "Paused");
    EXPECT_EQ(logged.lines.size(), 1u);
}

TEST_F(LanUtilsTest, NoLanguageFileAtAllShowsTheKeys) {
    LogCapture logged;
    EXPECT_STREQ(texts().getLocalString("GAME_OVER"), "GAME_OVER");
    // With no text to format, the key stands in for it and the number follows after a space.
    EXPECT_EQ(texts().getLocalFormat("BEST", 8), "BEST 8");
    EXPECT_EQ(logged.lines.size(), 1u) << "the file lookup reports the missing file";
}

// A translation is data, so it must not act as a format string. A text whose placeholders are not
// the expected single %d is shown as written, with the number added after a space: "%d of %d" with
// 2 becomes "%d of %d 2". Such a text is still a string, so English does not replace it; PAUSE, a
// number here, does fall back.
TEST_F(LanUtilsTest, AHostileLanguageFileChangesNothingButTheTexts) {
    writeEnglish(R"({"BEST": "Best: %d", "REFRESH_TIME": "x%d", "WATCH_TIME": "%d/3",
                     "PAUSE": "Paused"})");
    const std::string longText(5000, 'W');
    writeChinese(R"({"BEST": "%s%s%s%s%s", "REFRESH_TIME": "%n%n", "WATCH_TIME": "%d of %d",
                     "PAUSE": 12, "GAME_OVER": ")" +
                 longText + R"(%d", "REVIVE_DONE": ")" + longText + R"("})");
    hostSaysChinese(true);

    EXPECT_EQ(texts().getLocalFormat("BEST", 120), "%s%s%s%s%s 120");
    EXPECT_EQ(texts().getLocalFormat("REFRESH_TIME", 1), "%n%n 1");
    EXPECT_EQ(texts().getLocalFormat("WATCH_TIME", 2), "%d of %d 2");
    EXPECT_STREQ(texts().getLocalString("PAUSE"), "Paused");
    EXPECT_EQ(std::string(texts().getLocalString("REVIVE_DONE")), longText)
        << "a plain text is shown whole; only formatted ones go through the buffer";
    // The text is 5000 letters and then %d, longer than the limit. The result is cut to
    // kFormattedTextMax, and the cut must fall in the letters, so the number at the end survives.
    const std::string over = texts().getLocalFormat("GAME_OVER", 5);
    EXPECT_LE(over.size(), game::kFormattedTextMax);
    EXPECT_TRUE(over.ends_with("5"));
    // Runs all the game's keys against this file, present or not, with a negative number as well:
    // there must be some text to show and no formatted result over the limit.
    for (const char* key : kGameKeys) {
        const char* text = texts().getLocalString(key);
        ASSERT_NE(text, nullptr) << key;
        EXPECT_GT(std::string(text).size(), 0u) << key;
        EXPECT_LE(texts().getLocalFormat(key, -1).size(), game::kFormattedTextMax) << key;
    }
}

} // namespace
