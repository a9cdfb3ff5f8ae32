// Fuzzes the bitmap font description reader: no input may crash it, what it accepts is usable as
// it stands (a line height, one to 64 named pages, every glyph on one of them with a box of no
// negative size), and a description written back out from it reads as the same font.
#include "engine/label/BMFontFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

// A name with a quote in it can only have been read unquoted, and so holds no blank either.
std::string quotedUnlessQuote(const std::string& name) {
    return name.find('"') == std::string::npos ? '"' + name + '"' : name;
}

std::string write(const eng::BMFontFile& font) {
    std::string out = "info face=\"x\" size=" + std::to_string(font.size) + "\n";
    out += "common lineHeight=" + std::to_string(font.lineHeight) +
           " base=" + std::to_string(font.base) + " pages=" + std::to_string(font.pages.size()) +
           "\n";
    for (std::size_t i = 0; i < font.pages.size(); ++i) {
        out += "page id=" + std::to_string(i) + " file=" + quotedUnlessQuote(font.pages[i]) + "\n";
    }
    out += "chars count=" + std::to_string(font.glyphs.size()) + "\n";
    for (const auto& [id, g] : font.glyphs) {
        out += "char id=" + std::to_string(id) + " x=" + std::to_string(g.x) +
               " y=" + std::to_string(g.y) + " width=" + std::to_string(g.width) +
               " height=" + std::to_string(g.height) + " xoffset=" + std::to_string(g.xOffset) +
               " yoffset=" + std::to_string(g.yOffset) + " xadvance=" + std::to_string(g.xAdvance) +
               " page=" + std::to_string(g.page) + " chnl=15\n";
    }
    for (const auto& [pair, amount] : font.kerning) {
        // The reader takes the two ids as ints, so a negative one is kept as its wrapped value.
        out += "kerning first=" + std::to_string(int(pair.first)) +
               " second=" + std::to_string(int(pair.second)) + " amount=" + std::to_string(amount) +
               "\n";
    }
    return out;
}

bool same(const eng::BMFontGlyph& a, const eng::BMFontGlyph& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height &&
           a.xOffset == b.xOffset && a.yOffset == b.yOffset && a.xAdvance == b.xAdvance &&
           a.page == b.page;
}

bool same(const eng::BMFontFile& a, const eng::BMFontFile& b) {
    if (a.size != b.size || a.lineHeight != b.lineHeight || a.base != b.base ||
        a.pages != b.pages || a.kerning != b.kerning || a.glyphs.size() != b.glyphs.size()) {
        return false;
    }
    for (const auto& [id, g] : a.glyphs) {
        const auto other = b.glyphs.find(id);
        if (other == b.glyphs.end() || !same(g, other->second)) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto font = eng::BMFontFile::parse(text);
    if (!font) {
        return 0;
    }
    check(font->lineHeight > 0);
    check(!font->pages.empty() && font->pages.size() <= 64);
    for (const std::string& page : font->pages) {
        check(!page.empty());
    }
    for (const auto& [id, g] : font->glyphs) {
        check(g.page >= 0 && std::size_t(g.page) < font->pages.size());
        check(g.width >= 0 && g.height >= 0);
    }
    const auto again = eng::BMFontFile::parse(write(*font));
    check(again && same(*font, *again));
    return 0;
}
