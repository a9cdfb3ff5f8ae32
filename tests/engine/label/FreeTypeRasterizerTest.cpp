// The engine's FreeType rasteriser against SDL_ttf's rendering, which it replaced: the same
// metrics, widths, glyph positions and coverage, pixel for pixel, for every line of the game's
// texts in both languages, in the game's fonts and the host's, at the sizes and outlines labels
// ask for.
#include "engine/label/FreeTypeTextRasterizer.h"
#include "engine/label/TextLayout.h"
#include "tests/engine/label/SdlTtfRasterizer.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct FontCase {
    std::string path;
    std::string language; // the language file whose texts it draws
};

const std::vector<FontCase>& fonts() {
    static const std::vector<FontCase> list = {
        {TILMORAN_RESOURCES_DIR "/ipadhd_en/font/Baloo-Regular.ttf", "en"},
        {TILMORAN_RESOURCES_DIR "/ipadhd_cn/font/Baloo-Regular.ttf", "cn"},
        // The host's placeholders.
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "en"},
    };
    return list;
}

// Sizes a label asks for at window scales from a small window to a tall phone, fractional
// ones among them (whole points at an odd resolution).
constexpr float kSizes[] = {9.5f, 16.0f, 23.7f, 36.0f, 52.25f, 80.0f};
constexpr int kOutlines[] = {0, 1, 3};

// Every line of every text of a language file, with a number where the text takes one.
std::vector<std::string> linesOf(const std::string& language) {
    std::ifstream in(TILMORAN_LANGUAGE_DIR "/" + language + ".json");
    Json::Value texts;
    std::string errors;
    EXPECT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &texts, &errors)) << errors;
    std::vector<std::string> lines;
    for (const std::string& key : texts.getMemberNames()) {
        std::string text = texts[key].asString();
        for (std::size_t at; (at = text.find("%d")) != std::string::npos;)
            text.replace(at, 2, "1280");
        std::istringstream split(text);
        for (std::string line; std::getline(split, line);)
            if (!line.empty())
                lines.push_back(line);
    }
    // What the code writes itself: scores, and Latin in the Chinese font.
    lines.insert(lines.end(), {"0", "98765", "+120", "1010", "HEX", "Tilmoran", " ", "A  B"});
    return lines;
}

std::string describe(const FontCase& font, float size, int outline, const std::string& text) {
    std::ostringstream out;
    out << font.path.substr(font.path.rfind('/') + 1) << " (" << font.language << ") at " << size
        << " px, outline " << outline << ": \"" << text << "\"";
    return out.str();
}

// Differences are collected and shown a few at a time, so one mistake does not bury the rest.
struct Mismatches {
    std::vector<std::string> found;
    std::size_t count = 0;
    void add(const std::string& what) {
        if (++count <= 12)
            found.push_back(what);
    }
    ~Mismatches() {
        std::string all;
        for (const auto& line : found)
            all += line + "\n";
        EXPECT_EQ(count, 0u) << all;
    }
};

bool sameImage(const eng::CoverageImage& a, const eng::CoverageImage& b, std::string& why) {
    if (a.width != b.width || a.height != b.height) {
        why = "size " + std::to_string(a.width) + "x" + std::to_string(a.height) + " against " +
              std::to_string(b.width) + "x" + std::to_string(b.height);
        return false;
    }
    int differing = 0, largest = 0;
    for (std::size_t i = 0; i < a.alpha.size(); ++i) {
        const int d = std::abs(int(a.alpha[i]) - int(b.alpha[i]));
        differing += d != 0;
        largest = std::max(largest, d);
    }
    why = std::to_string(differing) + " pixels differ, by up to " + std::to_string(largest);
    return differing == 0;
}

class FreeTypeRasterizerTest : public ::testing::Test {
protected:
    eng::FreeTypeTextRasterizer ours;
    texttest::SdlTtfRasterizer reference;

    void SetUp() override {
        ASSERT_TRUE(ours.isReady());
        ASSERT_TRUE(reference.isReady());
    }
};

TEST_F(FreeTypeRasterizerTest, MetricsAndWidthsAreSdlTtfs) {
    Mismatches mismatches;
    for (const FontCase& font : fonts()) {
        const std::vector<std::string> lines = linesOf(font.language);
        for (float size : kSizes) {
            eng::FontMetrics a, b;
            ASSERT_TRUE(ours.getMetrics(font.path, size, a)) << font.path;
            ASSERT_TRUE(reference.getMetrics(font.path, size, b)) << font.path;
            if (a.height != b.height || a.lineSkip != b.lineSkip || a.ascent != b.ascent)
                mismatches.add(describe(font, size, 0, "") + " metrics");
            for (const std::string& line : lines) {
                const float wa = ours.measureWidth(font.path, size, line);
                const float wb = reference.measureWidth(font.path, size, line);
                if (wa != wb)
                    mismatches.add(describe(font, size, 0, line) + " width " + std::to_string(wa) +
                                   " against " + std::to_string(wb));
            }
        }
    }
}

TEST_F(FreeTypeRasterizerTest, LinesAndTheirGlyphPositionsAreSdlTtfs) {
    Mismatches mismatches;
    for (const FontCase& font : fonts()) {
        const std::vector<std::string> lines = linesOf(font.language);
        for (float size : kSizes)
            for (int outline : kOutlines)
                for (const std::string& line : lines) {
                    eng::CoverageImage a, b;
                    const bool okA = ours.renderLine(font.path, size, outline, line, a);
                    const bool okB = reference.renderLine(font.path, size, outline, line, b);
                    std::string why;
                    if (okA != okB)
                        mismatches.add(describe(font, size, outline, line) + " rendered " +
                                       std::to_string(okA) + " against " + std::to_string(okB));
                    else if (!sameImage(a, b, why))
                        mismatches.add(describe(font, size, outline, line) + " " + why);

                    eng::ShapedLine sa, sb;
                    const bool shapedA = ours.shapeLine(font.path, size, outline, line, sa);
                    const bool shapedB = reference.shapeLine(font.path, size, outline, line, sb);
                    bool same = shapedA == shapedB && sa.width == sb.width &&
                                sa.height == sb.height && sa.glyphs.size() == sb.glyphs.size();
                    for (std::size_t g = 0; same && g < sa.glyphs.size(); ++g)
                        same = sa.glyphs[g].codepoint == sb.glyphs[g].codepoint &&
                               sa.glyphs[g].x == sb.glyphs[g].x;
                    if (!same)
                        mismatches.add(describe(font, size, outline, line) + " shaped apart");
                }
    }
}

TEST_F(FreeTypeRasterizerTest, EachCharacterAloneIsSdlTtfs) {
    Mismatches mismatches;
    for (const FontCase& font : fonts()) {
        std::set<char32_t> characters;
        for (const std::string& line : linesOf(font.language))
            for (std::size_t at = 0; at < line.size();)
                characters.insert(eng::decodeUtf8(line, at));
        // No glyph in the font, no character at all, beyond Unicode, and past what UTF-8
        // ever encoded.
        characters.insert({U'\u2603', 0, 0x110000, 0x7FFFFFFF});
        for (float size : kSizes)
            for (int outline : kOutlines)
                for (char32_t cp : characters) {
                    eng::CoverageImage a, b;
                    const bool okA = ours.renderGlyph(font.path, size, outline, cp, a);
                    const bool okB = reference.renderGlyph(font.path, size, outline, cp, b);
                    std::string why;
                    const std::string what =
                        describe(font, size, outline, "U+" + std::to_string(std::uint32_t(cp)));
                    if (okA != okB)
                        mismatches.add(what + " answered apart");
                    else if (!sameImage(a, b, why))
                        mismatches.add(what + " " + why);
                }
    }
}

// Lines SDL_ttf has no image for are refused alike, and a font that cannot be read fails.
TEST_F(FreeTypeRasterizerTest, EmptyAndUnreadableAreAnsweredAlike) {
    const std::string font = fonts()[0].path;
    const std::string nul("\0abc", 4);
    for (const std::string& text : {std::string(), nul, std::string("\xCC\x81")}) {
        eng::CoverageImage a, b;
        EXPECT_EQ(ours.renderLine(font, 30, 0, text, a), reference.renderLine(font, 30, 0, text, b))
            << text.size() << " bytes";
        EXPECT_EQ(a.width, b.width);
        EXPECT_EQ(a.alpha, b.alpha);
    }
    eng::FontMetrics metrics;
    EXPECT_FALSE(ours.getMetrics(TILMORAN_LANGUAGE_DIR "/en.json", 30, metrics));
    EXPECT_FALSE(ours.getMetrics("/nonexistent/font.ttf", 30, metrics));
    eng::CoverageImage image;
    EXPECT_FALSE(ours.renderLine("/nonexistent/font.ttf", 30, 0, "text", image));
    EXPECT_EQ(ours.measureWidth("/nonexistent/font.ttf", 30, "text"), 0);
}

} // namespace
