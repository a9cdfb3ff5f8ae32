// Both TTFs cover every character the game shows with them and draw through the engine's labels
// on the device that finds them; the praise font draws its words through the bitmap-font label.
#include "engine/label/BMFontFile.h"
#include "engine/label/Label.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/TextRasterizer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "tests/assets/EngineStage.h"
#include "tests/assets/Resources.h"
#include "tools/assetgen/AssetList.h"

#include <ft2build.h>
#include <gtest/gtest.h>
#include <json/json.h>
#include FT_FREETYPE_H

#include <optional>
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

// The glyph check reads the font files with FreeType itself: it is about what the files cover,
// whatever the label renderer does with a missing glyph.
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

namespace {
class FontLabels : public EngineStage {};
class PraiseFont : public EngineStage {};
} // namespace

TEST_F(FontLabels, TheLabelFontOpensOnEachDeviceAndDrawsItsTexts) {
    ASSERT_NE(eng::TextRasterizer::getInstance(), nullptr);
    const struct {
        const Device& device;
        std::string_view folder;
        const char* text;
    } cases[] = {{kEnglishDevice, kEnglishFolder, "BEST 120"},
                 {kChineseDevice, kChineseFolder, "最高分 120"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device.name);
        useDevice(c.device);
        EXPECT_EQ(folderFound(kFont), c.folder);
        // With a rasteriser present, a label is made only when its font opens.
        eng::RefPtr<eng::Label> label = eng::Label::createWithTTF(c.text, std::string(kFont), 40);
        ASSERT_NE(label, nullptr);
        EXPECT_GT(label->getContentSize().width, 80);
        EXPECT_GT(label->getContentSize().height, 30);
        const DrawnImage drawn = draw(label.get());
        EXPECT_GT(drawn.countInk(), 500);
    }
}

namespace {

// A value of a header line of the .fnt text ("common", "scaleW"); the engine itself takes the
// page size from the page picture, so these are checked against it here.
int headerValue(const std::string& fnt, const std::string& tag, const std::string& key) {
    std::istringstream lines(fnt);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(tag + " ", 0) != 0) {
            continue;
        }
        const auto at = line.find(" " + key + "=");
        if (at == std::string::npos) {
            return -1;
        }
        return std::stoi(line.substr(at + key.size() + 2));
    }
    return -1;
}

} // namespace

TEST_F(PraiseFont, DrawsEachPraiseWordFromItsPage) {
    const std::string fnt = readFile(resourcePath(kEnglishFolder, kPraiseFont));
    const std::optional<eng::BMFontFile> font = eng::BMFontFile::parse(fnt);
    ASSERT_TRUE(font);
    EXPECT_GT(font->size, 0);
    EXPECT_GT(font->lineHeight, 0);
    EXPECT_EQ(headerValue(fnt, "chars", "count"), static_cast<int>(font->glyphs.size()));

    // The page is named relative to the description's own folder.
    ASSERT_EQ(font->pages.size(), 1u);
    std::string fntName(kPraiseFont);
    EXPECT_EQ(fntName.substr(0, fntName.rfind('/') + 1) + font->pages[0], kPraisePage);
    eng::RefPtr<eng::Sprite> page = eng::Sprite::create(std::string(kPraisePage));
    ASSERT_NE(page, nullptr);
    eng::Texture2D* atlas = page->getTexture();
    EXPECT_EQ(atlas->getPixelsWide(), headerValue(fnt, "common", "scaleW"));
    EXPECT_EQ(atlas->getPixelsHigh(), headerValue(fnt, "common", "scaleH"));

    for (std::string_view word : kPraiseWords) {
        for (char ch : word) {
            SCOPED_TRACE(std::string(1, ch));
            const auto found = font->glyphs.find(char32_t(ch));
            ASSERT_NE(found, font->glyphs.end());
            const eng::BMFontGlyph& g = found->second;
            EXPECT_GT(g.xAdvance, 0);
            ASSERT_GT(g.width, 0);
            ASSERT_LE(g.x + g.width, atlas->getPixelsWide());
            ASSERT_LE(g.y + g.height, atlas->getPixelsHigh());
            EXPECT_LE(g.yOffset + g.height, font->lineHeight + 20);
            // The glyph's box on the page, drawn alone, holds ink.
            eng::RefPtr<eng::Sprite> box = eng::Sprite::createWithTexture(
                atlas, eng::Rect(float(g.x), float(g.y), float(g.width), float(g.height)));
            const DrawnImage drawn = draw(box.get());
            int inked = 0;
            for (int y = 0; y < drawn.height; ++y) {
                for (int x = 0; x < drawn.width; ++x) {
                    inked += drawn.at(x, y).a > 128;
                }
            }
            EXPECT_GT(inked, g.width * g.height / 8);
        }
    }

    // Both devices find the font (a Chinese one in the English folder) and draw each word.
    for (const Device& device : kDevices) {
        SCOPED_TRACE(device.name);
        useDevice(device);
        EXPECT_EQ(folderFound(kPraiseFont), kEnglishFolder);
        for (std::string_view word : kPraiseWords) {
            SCOPED_TRACE(std::string(word));
            eng::RefPtr<eng::LabelBMFont> label =
                eng::LabelBMFont::create(std::string(word), std::string(kPraiseFont));
            ASSERT_NE(label, nullptr);
            EXPECT_GE(label->getContentSize().height, float(font->lineHeight));
            float advance = 0;
            for (char ch : word) {
                advance += float(font->glyphs.at(char32_t(ch)).xAdvance);
            }
            EXPECT_NEAR(label->getContentSize().width, advance, advance * 0.2f);
            const DrawnImage drawn = draw(label.get());
            EXPECT_GT(drawn.countInk(), int(advance * font->lineHeight / 8));
        }
    }
}
