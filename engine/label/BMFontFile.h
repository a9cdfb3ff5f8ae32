// The text form of a bitmap font description (.fnt): glyph boxes on page images, kerning.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

struct BMFontGlyph {
    int x = 0, y = 0, width = 0, height = 0; // on the page, pixels from its top-left
    int xOffset = 0, yOffset = 0;            // from the pen position and the line's top
    int xAdvance = 0;
    int page = 0;
};

struct BMFontFile {
    int size = 0; // the nominal size the font was drawn at
    int lineHeight = 0;
    int base = 0;                   // line top to baseline
    std::vector<std::string> pages; // file names, relative to the .fnt's folder
    std::unordered_map<char32_t, BMFontGlyph> glyphs;
    std::map<std::pair<char32_t, char32_t>, int> kerning;

    // Reads the text format; none when the text is not a usable description (no common line,
    // no page, or a page id out of range). Unknown tags and keys are ignored.
    static std::optional<BMFontFile> parse(std::string_view text);
};

} // namespace eng
