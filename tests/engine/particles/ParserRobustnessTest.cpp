// The two readers of outside files (plist, fnt) against thousands of damaged copies of good
// files: they may refuse, never crash or read out of bounds (the sanitizer build watches).
#include "engine/label/BMFontFile.h"
#include "engine/particles/Plist.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

const std::string kPlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
  <key>maxParticles</key><integer>30</integer><!-- comment -->
  <key>name</key><string>a &amp; b</string>
  <key>list</key><array><real>1.5</real><true/><dict><key>k</key><false/></dict></array>
</dict></plist>)";

const std::string kFnt = "info face=\"Box\" size=10\n"
                         "common lineHeight=12 base=10 scaleW=16 scaleH=16 pages=1\n"
                         "page id=0 file=\"box.png\"\n"
                         "char id=65 x=0 y=0 width=8 height=10 xoffset=1 yoffset=1 xadvance=10\n"
                         "kerning first=65 second=65 amount=-1\n";

// Flips, drops, duplicates and cuts bytes; the same seed gives the same copies every run.
std::string damage(const std::string& good, std::mt19937& rng) {
    std::string s = good;
    std::uniform_int_distribution<int> edits(1, 8);
    const int n = edits(rng);
    for (int i = 0; i < n && !s.empty(); ++i) {
        std::uniform_int_distribution<std::size_t> at(0, s.size() - 1);
        const std::size_t p = at(rng);
        switch (rng() % 5) {
        case 0:
            s[p] = char(rng());
            break;
        case 1:
            s.erase(p, 1 + rng() % 8);
            break;
        case 2:
            s.insert(p, s.substr(p, 1 + rng() % 16));
            break;
        case 3:
            s.resize(p);
            break;
        default:
            s.insert(p, 1, "<>\"=&/ \n"[rng() % 8]);
            break;
        }
    }
    return s;
}

TEST(ParserRobustness, DamagedDescriptionsAreRefusedOrReadNeverCrash) {
    std::mt19937 rng(20261222);
    int plistsRead = 0, fontsRead = 0;
    for (int i = 0; i < 3000; ++i) {
        plistsRead += eng::parsePlist(damage(kPlist, rng)).has_value();
        fontsRead += eng::BMFontFile::parse(damage(kFnt, rng)).has_value();
    }
    // Both outcomes happen: small damage is often harmless, large damage is refused.
    EXPECT_GT(plistsRead, 0);
    EXPECT_LT(plistsRead, 3000);
    EXPECT_GT(fontsRead, 0);
    EXPECT_LT(fontsRead, 3000);
}

} // namespace

namespace {

// A font whose numbers are near the int limits must not make a label overflow while it adds
// up a line: the reader holds every number to a range no real font comes near.
TEST(ParserRobustness, FontNumbersAreHeldToARangeNoRealFontReaches) {
    const std::string huge = "info face=\"Huge\" size=2147483647\n"
                             "common lineHeight=2147483647 base=-2147483648 pages=1\n"
                             "page id=0 file=\"box.png\"\n"
                             "char id=65 x=2147483647 y=99999999999 width=2147483647 "
                             "height=2147483646 xoffset=-2147483648 yoffset=2147483647 "
                             "xadvance=2147483647\n"
                             "kerning first=65 second=65 amount=-99999999999\n";
    const auto font = eng::BMFontFile::parse(huge);
    ASSERT_TRUE(font.has_value());
    const eng::BMFontGlyph& glyph = font->glyphs.at(U'A');
    for (int value : {font->size, font->lineHeight, font->base, glyph.x, glyph.y, glyph.width,
                      glyph.height, glyph.xOffset, glyph.yOffset, glyph.xAdvance}) {
        EXPECT_LE(value, 1 << 16);
        EXPECT_GE(value, -(1 << 16));
    }
}

} // namespace
