// Both TTFs open and cover every character the game shows with them; the praise font's
// description agrees with its page.
#include "tests/assets/Resources.h"
#include "tools/assetgen/AssetList.h"

#include <SDL_ttf.h>
#include <ft2build.h>
#include <gtest/gtest.h>
#include <json/json.h>
#include FT_FREETYPE_H

#include <map>
#include <sstream>

using namespace assetgen;
using namespace assettest;

namespace {

// Texts the game shows in fixed English whatever the language (rating prompt, scores), so the
// Chinese font must cover them too.
const char* const kFixedTexts[] = {
    "How do you like us?", "Thank you", "Thank you for your feedback!",
    "Thank you for loving us.\nWe will be very appreciated if you could vote us on \nGoogle Play",
    "0123456789-"};

class Fonts : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(FT_Init_FreeType(&library), 0); }
    void TearDown() override { FT_Done_FreeType(library); }

    FT_Face open(std::string_view folder) {
        FT_Face face = nullptr;
        EXPECT_EQ(FT_New_Face(library, resourcePath(folder, kFont).c_str(), 0, &face), 0) << folder;
        return face;
    }

    // Every character of the text that the face has no glyph for.
    static std::u32string missing(FT_Face face, const std::string& text) {
        std::u32string out;
        for (char32_t cp : codePoints(text)) {
            if (cp != U'\n' && FT_Get_Char_Index(face, cp) == 0) {
                out.push_back(cp);
            }
        }
        return out;
    }

    static std::string allTexts(std::string_view languageFile) {
        Json::Value root;
        std::istringstream in(readFile(resourcePath(kEnglishFolder, languageFile)));
        Json::CharReaderBuilder builder;
        std::string errors;
        EXPECT_TRUE(Json::parseFromStream(builder, in, &root, &errors)) << errors;
        std::string all;
        for (const auto& key : root.getMemberNames()) {
            all += root[key].asString();
        }
        return all;
    }

    FT_Library library = nullptr;
};

} // namespace

TEST_F(Fonts, EachLanguageFontHasAGlyphForEveryCharacterItShows) {
    const struct {
        std::string_view folder, languageFile;
    } cases[] = {{kEnglishFolder, "language/en.json"}, {kChineseFolder, "language/cn.json"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.folder));
        FT_Face face = open(c.folder);
        ASSERT_NE(face, nullptr);
        EXPECT_TRUE(FT_IS_SCALABLE(face));
        std::string shown = allTexts(c.languageFile);
        for (const char* fixed : kFixedTexts) {
            shown += fixed;
        }
        std::u32string gaps = missing(face, shown);
        EXPECT_TRUE(gaps.empty()) << "first missing code point U+" << std::hex
                                  << static_cast<unsigned>(gaps.empty() ? 0 : gaps[0]);
        FT_Done_Face(face);
    }
}

TEST_F(Fonts, TheLabelRendererOpensBothFontsAndDrawsTheirTexts) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    const struct {
        std::string_view folder;
        const char* text;
    } cases[] = {{kEnglishFolder, "BEST 120"}, {kChineseFolder, "最高分 120"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.folder));
        TTF_Font* font = TTF_OpenFont(resourcePath(c.folder, kFont).c_str(), 40);
        ASSERT_NE(font, nullptr) << TTF_GetError();
        SDL_Surface* text = TTF_RenderUTF8_Blended(font, c.text, SDL_Color{255, 255, 255, 255});
        ASSERT_NE(text, nullptr) << TTF_GetError();
        EXPECT_GT(text->w, 80);
        EXPECT_GT(text->h, 30);
        SDL_FreeSurface(text);
        TTF_CloseFont(font);
    }
    TTF_Quit();
}

TEST(PraiseFont, DescriptionCoversThePraiseWordsWithinItsPage) {
    std::istringstream lines(readFile(resourcePath(kEnglishFolder, kPraiseFont)));
    std::map<std::string, std::map<std::string, std::string>> header;
    std::map<int, std::map<std::string, int>> chars;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string kind, field;
        fields >> kind;
        std::map<std::string, std::string> values;
        while (fields >> field) {
            auto eq = field.find('=');
            ASSERT_NE(eq, std::string::npos) << line;
            std::string value = field.substr(eq + 1);
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
                value = value.substr(1, value.size() - 2);
            }
            values[field.substr(0, eq)] = value;
        }
        if (kind == "char") {
            auto& c = chars[std::stoi(values["id"])];
            for (const char* key :
                 {"x", "y", "width", "height", "xoffset", "yoffset", "xadvance"}) {
                ASSERT_TRUE(values.count(key)) << line;
                c[key] = std::stoi(values[key]);
            }
        } else {
            header[kind] = values;
        }
    }
    for (const char* kind : {"info", "common", "page", "chars"}) {
        ASSERT_TRUE(header.count(kind)) << kind;
    }
    EXPECT_GT(std::stoi(header["info"]["size"]), 0);
    const int lineHeight = std::stoi(header["common"]["lineHeight"]);
    EXPECT_GT(lineHeight, 0);
    EXPECT_EQ(std::stoi(header["chars"]["count"]), static_cast<int>(chars.size()));

    // The page is named relative to the description's own folder.
    std::string fnt(kPraiseFont);
    std::string page = fnt.substr(0, fnt.rfind('/') + 1) + header["page"]["file"];
    EXPECT_EQ(page, kPraisePage);
    Surface atlas = loadRgba(resourcePath(kEnglishFolder, page));
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->w, std::stoi(header["common"]["scaleW"]));
    EXPECT_EQ(atlas->h, std::stoi(header["common"]["scaleH"]));

    for (std::string_view word : kPraiseWords) {
        for (char ch : word) {
            SCOPED_TRACE(std::string(1, ch));
            ASSERT_TRUE(chars.count(ch));
            auto& c = chars[ch];
            EXPECT_GT(c["xadvance"], 0);
            ASSERT_GT(c["width"], 0);
            ASSERT_LE(c["x"] + c["width"], atlas->w);
            ASSERT_LE(c["y"] + c["height"], atlas->h);
            EXPECT_LE(c["yoffset"] + c["height"], lineHeight + 20);
            // The glyph's box holds ink.
            int inked = 0;
            for (int y = c["y"]; y < c["y"] + c["height"]; ++y) {
                for (int x = c["x"]; x < c["x"] + c["width"]; ++x) {
                    inked += pixelAt(atlas.get(), x, y).a > 128;
                }
            }
            EXPECT_GT(inked, c["width"] * c["height"] / 8);
        }
    }
}
