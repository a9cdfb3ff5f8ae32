// TTF labels: sizes independent of the window, alignment, colours, shadow, re-layout; line
// breaking; bitmap-font files.
#include "tests/engine/support/RenderFixture.h"

#include "engine/label/BMFontFile.h"
#include "engine/label/GlyphAtlas.h"
#include "engine/label/Label.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/TextLayout.h"
#include "engine/label/TextRasterizer.h"
#include "engine/log/Log.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <fstream>

namespace rendertest {
namespace {

using eng::Color3B;
using eng::Color4B;
using eng::Rect;
using eng::Size;
using eng::TextHAlignment;
using eng::TextVAlignment;

class LabelTest : public RenderFixture {};

// The errors logged while it lives.
struct ErrorLog {
    std::vector<std::string> lines;
    ErrorLog() {
        eng::setLogSink([this](eng::LogLevel level, std::string_view tag, std::string_view text) {
            if (level == eng::LogLevel::Error)
                lines.push_back(std::string(tag) + ": " + std::string(text));
        });
    }
    ~ErrorLog() { eng::setLogSink(nullptr); }
    ErrorLog(const ErrorLog&) = delete;
    ErrorLog& operator=(const ErrorLog&) = delete;
};

// The ink's extent in design units, or an empty rectangle.
Rect inkBounds(const RenderFixture& f, int width, int height, float scale, float designH,
               std::function<Rgba(int, int)> at) {
    int x0 = width, y0 = height, x1 = -1, y1 = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (isInk(at(x, y))) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    (void)f;
    if (x1 < 0)
        return Rect();
    return Rect(float(x0) / scale, designH - float(y1 + 1) / scale, float(x1 - x0 + 1) / scale,
                float(y1 - y0 + 1) / scale);
}

TEST_F(LabelTest, TheBoxIsTheSameAtEveryWindowScaleAndThePixelsFollowTheScale) {
    Size reference;
    float referenceInk = 0;
    for (int frameHeight : {200, 400, 600, 150, 259}) {
        startRenderer(frameHeight * 3 / 2, frameHeight, 200);
        auto scene = eng::Scene::create();
        auto label = eng::Label::createWithTTF("Sharp text)", kFont, 20);
        ASSERT_NE(label, nullptr);
        label->setPosition(150, 100);
        scene->addChild(label);
        renderFrames(scene, 1);
        if (frameHeight == 200)
            reference = label->getContentSize();
        EXPECT_EQ(label->getContentSize(), reference) << frameHeight;
        // The glyphs are made at the window's pixel scale, so text stays sharp.
        EXPECT_GT(label->getGlyphQuadCount(), 0u) << frameHeight;
        EXPECT_FLOAT_EQ(label->getRasterScale(), scale) << frameHeight;
        // The glyphs cover the same extent in design units at every scale, to the last one
        // (at fractional scales hinting once pushed the bracket out of the picture).
        Rect ink = inkBounds(*this, width, height, scale, designHeight,
                             [this](int x, int y) { return pixelAt(x, y); });
        if (frameHeight == 200)
            referenceInk = ink.size.width;
        EXPECT_NEAR(ink.size.width, referenceInk, 1.5) << frameHeight;
        TearDown();
    }
}

TEST_F(LabelTest, AlignmentPlacesTheTextInsideItsBox) {
    startRenderer(600, 400, 200);
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        float expectLeft, expectRight, expectTop, expectBottom; // -1: not checked
    };
    // The box spans x 50..250 and y 50..150.
    const std::vector<Case> cases = {
        {TextHAlignment::LEFT, TextVAlignment::TOP, 50, -1, 150, -1},
        {TextHAlignment::RIGHT, TextVAlignment::BOTTOM, -1, 250, -1, 50},
        {TextHAlignment::CENTER, TextVAlignment::CENTER, -1, -1, -1, -1},
    };
    for (const Case& c : cases) {
        auto scene = eng::Scene::create();
        auto label = eng::Label::createWithTTF("Middle", kFont, 20, Size(200, 100), c.h, c.v);
        ASSERT_NE(label, nullptr);
        label->setPosition(150, 100);
        scene->addChild(label);
        renderFrames(scene, 1);
        EXPECT_EQ(label->getContentSize(), Size(200, 100));
        Rect ink = inkBounds(*this, width, height, scale, designHeight,
                             [this](int x, int y) { return pixelAt(x, y); });
        ASSERT_GT(ink.size.width, 0);
        // Glyphs carry a little side bearing and the line box some leading.
        if (c.expectLeft >= 0) {
            EXPECT_NEAR(ink.getMinX(), c.expectLeft, 3);
        }
        if (c.expectRight >= 0) {
            EXPECT_NEAR(ink.getMaxX(), c.expectRight, 3);
        }
        if (c.expectTop >= 0) {
            EXPECT_NEAR(ink.getMaxY(), c.expectTop, 7);
        }
        if (c.expectBottom >= 0) {
            EXPECT_NEAR(ink.getMinY(), c.expectBottom, 7);
        }
        if (c.h == TextHAlignment::CENTER) {
            EXPECT_NEAR(ink.getMidX(), 150, 2);
            EXPECT_NEAR(ink.getMidY(), 100, 4);
        }
    }
}

TEST_F(LabelTest, TextColourTintAndShadowColourThePixels) {
    startRenderer(600, 400, 200);
    struct Case {
        const char* name;
        Color4B textColor;
        Color3B tint;
        Rgba expected;
    };
    const std::vector<Case> cases = {
        {"text colour", Color4B(0, 255, 0, 255), Color3B::WHITE, {0, 255, 0}},
        {"node tint", Color4B::WHITE, Color3B(255, 0, 0), {255, 0, 0}},
        {"both multiply", Color4B(255, 255, 0, 255), Color3B(0, 255, 255), {0, 255, 0}},
    };
    for (const Case& c : cases) {
        auto scene = eng::Scene::create();
        auto label = eng::Label::createWithTTF("IIII", kFont, 40);
        label->setTextColor(c.textColor);
        label->setColor(c.tint);
        label->setPosition(150, 100);
        scene->addChild(label);
        renderFrames(scene, 1);
        int matching = 0;
        int x0, y0, x1, y1;
        designToPixels(label->getBoundingBox(), x0, y0, x1, y1);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                matching += near(pixelAt(x, y), c.expected, 10);
        EXPECT_GT(matching, 100) << c.name;
    }

    // A blue shadow 6 units down and to the right of the white glyphs.
    auto scene = eng::Scene::create();
    auto label = eng::Label::createWithTTF("IIII", kFont, 40);
    label->enableShadow(Color4B(0, 0, 255, 255), Size(6, -6), 0);
    label->setPosition(150, 100);
    scene->addChild(label);
    renderFrames(scene, 1);
    ASSERT_TRUE(renderer->savePng(outputPath("shadow.png")));
    auto bounds = [this](Rgba colour) {
        return inkBounds(*this, width, height, scale, designHeight, [&, this](int x, int y) {
            return near(pixelAt(x, y), colour, 40) ? Rgba{255, 255, 255, 255} : Rgba{};
        });
    };
    const Rect glyphs = bounds({255, 255, 255});
    const Rect shadow = bounds({0, 0, 255});
    ASSERT_GT(glyphs.size.width, 0);
    ASSERT_GT(shadow.size.width, 0);
    EXPECT_NEAR(shadow.getMaxX() - glyphs.getMaxX(), 6, 1);
    EXPECT_NEAR(glyphs.getMinY() - shadow.getMinY(), 6, 1);
}

TEST_F(LabelTest, SetStringLaysOutAndDrawsTheNewText) {
    startRenderer(600, 400, 200);
    auto scene = eng::Scene::create();
    auto label = eng::Label::createWithTTF("I", kFont, 30);
    label->setPosition(150, 100);
    scene->addChild(label);
    renderFrames(scene, 1);
    const float before = label->getContentSize().width;
    const int inkBefore = countInk(label->getBoundingBox());

    label->setString("IIIIII");
    EXPECT_GT(label->getContentSize().width, before * 4); // at once, before any frame
    renderFrames(scene, 1);
    EXPECT_GT(countInk(label->getBoundingBox()), inkBefore * 4);
    EXPECT_EQ(label->getString(), "IIIIII");
}

// Labels are drawn from glyphs rendered once each; put where the shaper says, they must give
// the very pixels of the line rendered whole, kerning, outlines and CJK included. A line the
// shaper cannot split one glyph per character (a ligature) is drawn whole.
TEST(TextRasterizer, ShapedGlyphsGiveThePixelsOfTheWholeLine) {
    eng::TextRasterizer* r = eng::TextRasterizer::getInstance();
    ASSERT_NE(r, nullptr);
    const std::string cjk = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    struct Case {
        std::string font;
        float pixelSize;
        int outline;
        std::string text;
    };
    const std::vector<Case> cases = {
        {kFont, 20, 0, "AVAWAY Tarot 1234"}, {kFont, 37.5f, 3, "Best: 9,870"},
        {kFont, 15, 1, "(Sharp text)"},      {cjk, 33, 0, "最高分 1234"},
        {cjk, 41.25f, 2, "继续游戏"},        {kFont, 24, 0, "official"},
    };
    for (const Case& c : cases) {
        eng::CoverageImage line;
        ASSERT_TRUE(r->renderLine(c.font, c.pixelSize, c.outline, c.text, line)) << c.text;
        eng::ShapedLine shaped;
        ASSERT_TRUE(r->shapeLine(c.font, c.pixelSize, c.outline, c.text, shaped)) << c.text;
        EXPECT_EQ(shaped.width, line.width) << c.text;
        EXPECT_EQ(shaped.height, line.height) << c.text;
        if (shaped.glyphs.size() == 1 && shaped.glyphs[0].codepoint == 0)
            continue; // drawn whole
        std::vector<std::uint8_t> composed(line.alpha.size(), 0);
        for (const eng::PlacedGlyph& g : shaped.glyphs) {
            eng::CoverageImage glyph;
            ASSERT_TRUE(r->renderGlyph(c.font, c.pixelSize, c.outline, g.codepoint, glyph));
            for (int y = 0; y < std::min(glyph.height, line.height); ++y)
                for (int x = 0; x < glyph.width; ++x) {
                    const int tx = g.x + x;
                    if (tx >= 0 && tx < line.width)
                        composed[std::size_t(y) * line.width + tx] |=
                            glyph.alpha[std::size_t(y) * glyph.width + x];
                }
        }
        std::size_t differing = 0;
        for (std::size_t i = 0; i < composed.size(); ++i)
            differing += composed[i] != line.alpha[i];
        EXPECT_EQ(differing, 0u) << c.text << " at " << c.pixelSize << " px";
    }
}

// Glyph pages are bounded: past their limit the pages start again empty between frames, and
// every label makes its glyphs again, so text keeps drawing.
TEST_F(LabelTest, GlyphPagesStartAgainPastTheirLimitAndLabelsStillDraw) {
    startRenderer(600, 400, 200);
    std::string many;
    for (char32_t c = 0x4E00; c < 0x4E00 + 1600; ++c) {
        // UTF-8 of a three-byte character.
        many += char(0xE0 | (c >> 12));
        many += char(0x80 | ((c >> 6) & 0x3F));
        many += char(0x80 | (c & 0x3F));
        if ((c - 0x4E00) % 40 == 39)
            many += '\n';
    }
    auto scene = eng::Scene::create();
    auto big =
        eng::Label::createWithTTF(many, "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 20);
    ASSERT_NE(big, nullptr);
    big->setPosition(150, 100);
    big->setScale(0.1f);
    scene->addChild(big);
    auto small = eng::Label::createWithTTF("Still here", kFont, 20);
    small->setPosition(150, 180);
    scene->addChild(small);
    eng::GlyphAtlas* atlas = eng::Director::getInstance()->getGlyphAtlas();
    renderFrames(scene, 1);
    const unsigned generation = atlas->getGeneration();
    EXPECT_GT(atlas->getPageCount(), std::size_t(eng::GlyphAtlas::kMaxPages));
    renderFrames(scene, 1);
    EXPECT_GT(atlas->getGeneration(), generation) << "the pages started again";
    EXPECT_GT(countInk(small->getBoundingBox()), 20);
    EXPECT_GT(small->getGlyphQuadCount(), 0u);
}

// A picture larger than a glyph page (a whole line wider than a page, one glyph at a huge size)
// is cut into tiles, which the label puts back together to the very pixels of the line.
TEST_F(LabelTest, PicturesLargerThanAPageAreDrawnWholeFromTiles) {
    const std::string cjk = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    struct Case {
        std::string font;
        float size;
        std::string text;
        bool drawnWhole; // the shaper joins characters (accents): the line is one picture
    };
    const std::vector<Case> cases = {
        {kFont, 40,
         "Cafe\u0301 cre\u0300me, pa\u0302te\u0301 and na\u0131\u0308ve re\u0301sume\u0301s", true},
        {kFont, 300, "W", false},
        {cjk, 280, "继续", false},
    };
    ErrorLog errors;
    for (const Case& c : cases) {
        // Twice the design size, and a fixed box wider and taller than the text at the left
        // top, so the line's picture lands on whole pixels at the box's corner, unscaled.
        startRenderer(1800, 1000, 500);
        ASSERT_EQ(scale, 2);
        auto scene = eng::Scene::create();
        auto label = eng::Label::createWithTTF(c.text, c.font, c.size, Size(850, 450),
                                               TextHAlignment::LEFT, TextVAlignment::TOP);
        ASSERT_NE(label, nullptr) << c.text;
        label->setPosition(450, 250); // the box spans x 25..875 and y 25..475
        scene->addChild(label);
        renderFrames(scene, 1);
        ASSERT_EQ(label->getStringNumLines(), 1) << c.text;

        eng::TextRasterizer* r = eng::TextRasterizer::getInstance();
        eng::CoverageImage line;
        ASSERT_TRUE(r->renderLine(c.font, c.size * scale, 0, c.text, line));
        ASSERT_GT(std::max(line.width, line.height), eng::GlyphAtlas::kPageSize) << c.text;
        eng::ShapedLine shaped;
        ASSERT_TRUE(r->shapeLine(c.font, c.size * scale, 0, c.text, shaped));
        EXPECT_EQ(shaped.glyphs.size() == 1 && shaped.glyphs[0].codepoint == 0, c.drawnWhole)
            << c.text;
        EXPECT_GT(label->getGlyphQuadCount(), shaped.glyphs.size()) << c.text << ": in tiles";

        const int left = 50, top = 50; // the box's top left in pixels
        std::size_t differing = 0, ink = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const int lx = x - left, ly = y - top;
                const int expected = (lx < 0 || ly < 0 || lx >= line.width || ly >= line.height)
                                         ? 0
                                         : line.alpha[std::size_t(ly) * line.width + lx];
                ink += expected > 0;
                differing += std::abs(pixelAt(x, y).r - expected) > 8;
            }
        EXPECT_GT(ink, 1000u) << c.text;
        EXPECT_EQ(differing, 0u) << c.text;
        if (differing)
            renderer->savePng(outputPath("tiles.png"));
        TearDown();
    }
    EXPECT_EQ(errors.lines, std::vector<std::string>{});
}

// Hinting makes text at the window's scale a little wider than at its design size; a line drawn
// whole keeps to its box all the same, as glyphs placed one by one do.
TEST_F(LabelTest, ALineDrawnWholeKeepsToItsBoxWhenHintingWidensIt) {
    // At a scale of 1.37 this line is wider in pixels than its design width times the scale.
    startRenderer(1370, 274, 200);
    auto scene = eng::Scene::create();
    auto label = eng::Label::createWithTTF("Cafe\u0301 cre\u0300me", kFont, 23);
    ASSERT_NE(label, nullptr);
    label->setPosition(250, 100);
    scene->addChild(label);
    renderFrames(scene, 1);
    eng::ShapedLine shaped;
    ASSERT_TRUE(eng::TextRasterizer::getInstance()->shapeLine(kFont, 23 * scale, 0,
                                                              label->getString(), shaped));
    ASSERT_EQ(shaped.glyphs.size(), 1u);
    ASSERT_GT(float(shaped.width), label->getContentSize().width * scale + 2);

    const Rect box = label->getBoundingBox();
    const Rect ink = inkBounds(*this, width, height, scale, designHeight,
                               [this](int x, int y) { return pixelAt(x, y); });
    EXPECT_GE(ink.getMinX(), box.getMinX() - 0.5f);
    EXPECT_LE(ink.getMaxX(), box.getMaxX() + 0.5f);
    EXPECT_GT(ink.size.width, box.size.width * 0.95f);
}

TEST_F(LabelTest, AFontThatCannotBeFoundMakesNoLabel) {
    startRenderer(300, 200, 200);
    EXPECT_EQ(eng::Label::createWithTTF("x", "fonts/none.ttf", 20), nullptr);
    std::ofstream(dir / "broken.ttf") << "not a font";
    EXPECT_EQ(eng::Label::createWithTTF(eng::TTFConfig("broken.ttf", 20), "x"), nullptr);
    auto label = eng::Label::createWithTTF(eng::TTFConfig(kFont, 20), "x");
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->setTTFConfig(eng::TTFConfig("broken.ttf", 20)));
    EXPECT_EQ(label->getTTFConfig().fontFilePath, kFont);
    EXPECT_EQ(label->getSystemFontSize(), 20);
}

// A font file that is missing or damaged is drawn in the first fallback font that opens, and
// logged once however many labels use it; with no fallback that opens there is no label, and
// the game's stand-in keeps the text, size and a box while drawing nothing.
TEST_F(LabelTest, AFontThatCannotBeOpenedFallsBackOrDrawsNothing) {
    startRenderer(300, 200, 200);
    std::ofstream(dir / "damaged.ttf") << "not a font either";
    std::vector<std::string> logged;
    eng::LogSink previous =
        eng::setLogSink([&logged](eng::LogLevel, std::string_view, std::string_view message) {
            logged.emplace_back(message);
        });
    eng::Label::setFallbackFonts({"fonts/none.ttf", "damaged.ttf", kFont});
    auto missing = eng::Label::createWithTTF("Ab", "fonts/gone.ttf", 40);
    auto damaged = eng::Label::createWithTTF(eng::TTFConfig("damaged.ttf", 40), "Ab");
    auto again = eng::Label::createWithTTF("Ab", "fonts/gone.ttf", 20);
    ASSERT_NE(missing, nullptr);
    ASSERT_NE(damaged, nullptr);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(missing->getTTFConfig().fontFilePath, "fonts/gone.ttf");
    EXPECT_EQ(damaged->getSystemFontSize(), 40);
    auto scene = eng::Scene::create();
    missing->setPosition(100, 100);
    scene->addChild(missing);
    renderFrames(scene, 1);
    EXPECT_GT(countInk(missing->getBoundingBox()), 20) << "drawn in the fallback";
    int aboutGone = 0;
    for (const std::string& line : logged)
        aboutGone += line.find("fonts/gone.ttf") != std::string::npos ? 1 : 0;
    EXPECT_EQ(aboutGone, 1) << "one line for the font, however many labels";

    eng::Label::setFallbackFonts({"damaged.ttf"});
    EXPECT_EQ(eng::Label::createWithTTF("Ab", "fonts/gone.ttf", 40), nullptr);
    auto standIn = eng::Label::createWithoutFont("Ab", eng::TTFConfig("fonts/gone.ttf", 40));
    EXPECT_EQ(standIn->getString(), "Ab");
    EXPECT_GT(standIn->getContentSize().width, 0);
    standIn->setSystemFontSize(80);
    EXPECT_EQ(standIn->getSystemFontSize(), 80);
    standIn->setPosition(100, 100);
    auto empty = eng::Scene::create();
    empty->addChild(standIn);
    renderFrames(empty, 1);
    EXPECT_EQ(standIn->getGlyphQuadCount(), 0u);
    eng::Label::setFallbackFonts({});
    eng::setLogSink(std::move(previous));
}

TEST(TextLayout, BreaksAtSpacesBesideCjkAndInsideLongWords) {
    // One unit per code point, so widths read as character counts.
    auto count = [](std::string_view s) {
        float n = 0;
        for (std::size_t pos = 0; pos < s.size(); ++n)
            eng::decodeUtf8(s, pos);
        return n;
    };
    struct Case {
        std::string text;
        float width;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"one two three", 7, {"one two", "three"}},
        {"one two three", 0, {"one two three"}},
        {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"a\nb", 0, {"a", "b"}},
        {"a\n\nb", 10, {"a", "", "b"}},
        {"", 5, {""}},
        {"word   ", 0, {"word"}},
        {"你好世界", 2, {"你好", "世界"}},
        {"hi 你好", 4, {"hi 你", "好"}},
        {"tail  ", 3, {"tai", "l"}},
    };
    for (const Case& c : cases) {
        auto lines = eng::breakTextIntoLines(c.text, c.width, count);
        std::vector<std::string> texts;
        for (auto& l : lines) {
            texts.push_back(l.text);
            EXPECT_EQ(l.width, count(l.text));
        }
        EXPECT_EQ(texts, c.lines) << "'" << c.text << "' at " << c.width;
    }
}

TEST(BMFontFile, ReadsGlyphsPagesAndKerning) {
    auto font = eng::BMFontFile::parse(
        "info face=\"Baloo Bold\" size=-32 bold=1\r\n"
        "common lineHeight=40 base=30 scaleW=256 scaleH=256 pages=2\r\n"
        "page id=0 file=\"my font_0.png\"\r\n"
        "page id=1 file=page1.png\r\n"
        "chars count=2\r\n"
        "char id=65 x=3 y=4 width=20 height=24 xoffset=-1 yoffset=6 xadvance=19 page=1 chnl=15\r\n"
        "char id=86   x=30 y=4 width=20 height=24 xoffset=0 yoffset=6 xadvance=18 page=0\r\n"
        "kernings count=1\r\n"
        "kerning first=65 second=86 amount=-3\r\n");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->size, -32);
    EXPECT_EQ(font->lineHeight, 40);
    EXPECT_EQ(font->pages, (std::vector<std::string>{"my font_0.png", "page1.png"}));
    const eng::BMFontGlyph& a = font->glyphs.at(U'A');
    EXPECT_EQ(a.x, 3);
    EXPECT_EQ(a.xOffset, -1);
    EXPECT_EQ(a.page, 1);
    EXPECT_EQ(font->kerning.at({U'A', U'V'}), -3);

    const std::vector<std::string> broken = {
        "",
        "info size=10\npage id=0 file=\"a.png\"\n",                      // no common line
        "common lineHeight=10 pages=1\n",                                // page never named
        "common lineHeight=10 pages=1\npage id=1 file=\"a.png\"\n",      // id out of range
        "common lineHeight=10 pages=0\npage id=0 file=\"a.png\"\n",      // no pages
        "common lineHeight=0 pages=1\npage id=0 file=\"a.png\"\n",       // no line height
        "common lineHeight=10 pages=999999\npage id=0 file=\"a.png\"\n", // absurd page count
    };
    for (const auto& text : broken)
        EXPECT_FALSE(eng::BMFontFile::parse(text)) << text;
}

TEST_F(LabelTest, BitmapFontLabelsKernScaleAlignAndStayInTheirFolder) {
    startRenderer(300, 200, 200);
    writeSolidPng((dir / "page.png").string(), 32, 32, {255, 255, 255, 255});
    std::ofstream(dir / "kern.fnt") << "info size=10\n"
                                       "common lineHeight=12 base=10 pages=1\n"
                                       "page id=0 file=\"page.png\"\n"
                                       "char id=65 x=0 y=0 width=8 height=10 xadvance=10\n"
                                       "char id=86 x=8 y=0 width=8 height=10 xadvance=10\n"
                                       "kerning first=65 second=86 amount=-4\n";
    std::ofstream(dir / "escape.fnt") << "common lineHeight=12 pages=1\n"
                                         "page id=0 file=\"../page.png\"\n";

    auto label = eng::LabelBMFont::create("AV", "kern.fnt");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(16, 12));
    label->setBMFontSize(30);
    EXPECT_EQ(label->getBMFontSize(), 30);
    EXPECT_EQ(label->getContentSize(), Size(48, 36));
    label->setString("AV\nA");
    EXPECT_EQ(label->getStringNumLines(), 2);
    EXPECT_EQ(label->getContentSize(), Size(48, 72));
    label->setString("AV AV");
    label->setWidth(60); // at size 30 one "AV" is 48 wide
    EXPECT_EQ(label->getStringNumLines(), 2);

    EXPECT_EQ(eng::LabelBMFont::create("A", "escape.fnt"), nullptr);
    EXPECT_EQ(eng::LabelBMFont::create("A", "missing.fnt"), nullptr);
}

} // namespace
} // namespace rendertest
