// A forgiving reader of the text .fnt format: one tag per line, key=value pairs.
#include "engine/label/BMFontFile.h"

#include <algorithm>
#include <charconv>

namespace eng {
namespace {

// Turns the text of a font description into page names, glyph metrics and kerning amounts in one
// pass over its lines. splitLine cuts a line into views of the caller's text, and parse copies out
// what it keeps according to the tag. The common line must come before the page lines because it
// sizes the page list. Structural errors reject the whole font, whereas a glyph with unusable
// values is skipped and an unknown tag is ignored.
constexpr long long kFontValueLimit = 1 << 16;

struct Line {
    std::string_view tag;
    // Kept in line order with duplicates; the lookups below take the first match.
    std::vector<std::pair<std::string_view, std::string_view>> pairs;

    std::string_view get(std::string_view key) const {
        for (auto& [k, v] : pairs) {
            if (k == key)
                return v;
        }
        return {};
    }
    // Tells an absent key from one with an empty value, which get reports alike.
    bool has(std::string_view key) const {
        for (auto& [k, v] : pairs) {
            if (k == key)
                return true;
        }
        return false;
    }
    // Every number of a font file is held to +-kFontValueLimit: no real atlas, offset or
    // advance comes near it, and the label can add up a line's glyphs in int without overflow.
    int getInt(std::string_view key, int fallback = 0) const {
        std::string_view v = get(key);
        // from_chars leaves this untouched when it fails, so "abc" yields the fallback, while
        // "12px" yields 12. Parsing as long long lets 3000000000 reach the clamp and become 65536.
        long long out = fallback;
        if (!v.empty())
            std::from_chars(v.data(), v.data() + v.size(), out);
        return int(std::clamp<long long>(out, -kFontValueLimit, kFontValueLimit));
    }
};

Line splitLine(std::string_view s) {
    Line line;
    std::size_t i = 0;
    auto skipSpace = [&] {
        // Lines are cut at '\n' alone, so '\r' counts as space to keep it out of the values of
        // CRLF files.
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r'))
            ++i;
    };
    skipSpace();
    std::size_t t = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t' && s[i] != '\r')
        ++i;
    line.tag = s.substr(t, i - t);
    while (true) {
        skipSpace();
        if (i >= s.size())
            break;
        // Each round consumes at least one character, a key's or the '=', so the loop ends on
        // malformed lines too. A key without '=' gets an empty value.
        std::size_t k = i;
        while (i < s.size() && s[i] != '=' && s[i] != ' ' && s[i] != '\t')
            ++i;
        std::string_view key = s.substr(k, i - k);
        std::string_view value;
        if (i < s.size() && s[i] == '=') {
            ++i;
            if (i < s.size() && s[i] == '"') {
                // Quotes let a value hold spaces, as in file="my font.png". An unclosed quote runs
                // to the end of the line.
                std::size_t end = s.find('"', i + 1);
                if (end == std::string_view::npos)
                    end = s.size();
                value = s.substr(i + 1, end - i - 1);
                i = end < s.size() ? end + 1 : end;
            } else {
                std::size_t v = i;
                while (i < s.size() && s[i] != ' ' && s[i] != '\t' && s[i] != '\r')
                    ++i;
                value = s.substr(v, i - v);
            }
        }
        line.pairs.emplace_back(key, value);
    }
    return line;
}

} // namespace

std::optional<BMFontFile> BMFontFile::parse(std::string_view text) {
    BMFontFile font;
    bool haveCommon = false;
    int pageCount = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos)
            nl = text.size();
        Line line = splitLine(text.substr(pos, nl - pos));
        // When the last line has no newline this passes the end of the text, which stops the loop.
        pos = nl + 1;
        if (line.tag == "info") {
            font.size = line.getInt("size");
        } else if (line.tag == "common") {
            haveCommon = true;
            font.lineHeight = line.getInt("lineHeight");
            font.base = line.getInt("base");
            pageCount = line.getInt("pages", 1);
            // Checked before the list is allocated, so the file cannot ask for an arbitrary number
            // of pages.
            if (pageCount < 1 || pageCount > 64)
                return std::nullopt;
            // The empty names mark pages whose page line has not been seen; the check after the
            // loop relies on that.
            font.pages.assign(std::size_t(pageCount), "");
        } else if (line.tag == "page") {
            const int id = line.getInt("id", -1);
            if (!haveCommon || id < 0 || id >= pageCount)
                return std::nullopt;
            font.pages[std::size_t(id)] = std::string(line.get("file"));
        } else if (line.tag == "char" && line.has("id")) {
            const int id = line.getInt("id", -1);
            if (id < 0)
                continue;
            BMFontGlyph g;
            g.x = line.getInt("x");
            g.y = line.getInt("y");
            g.width = line.getInt("width");
            g.height = line.getInt("height");
            g.xOffset = line.getInt("xoffset");
            g.yOffset = line.getInt("yoffset");
            g.xAdvance = line.getInt("xadvance");
            g.page = line.getInt("page");
            // Only the lower bound of the page is tested, because a char line may precede the
            // common line that sets pageCount.
            if (g.page < 0 || g.width < 0 || g.height < 0)
                continue;
            // A repeated id replaces the earlier glyph.
            font.glyphs[char32_t(id)] = g;
        } else if (line.tag == "kerning") {
            font.kerning[{char32_t(line.getInt("first")), char32_t(line.getInt("second"))}] =
                line.getInt("amount");
        }
    }
    if (!haveCommon || font.lineHeight <= 0)
        return std::nullopt;
    // Each declared page needs a file name: pages=2 with a page line for id 0 alone is rejected.
    for (const auto& page : font.pages) {
        if (page.empty())
            return std::nullopt;
    }
    for (auto& [id, g] : font.glyphs) {
        // With the final count known, a glyph on page 5 of a two-page font is moved to page 0, so
        // g.page is a valid index into pages.
        if (g.page >= pageCount)
            g.page = 0;
    }
    return font;
}

} // namespace eng
