// Line breaking shared by the TTF and bitmap-font labels.
#include "engine/label/TextLayout.h"

namespace eng {
namespace {

// Splits text at newlines and, when a wrap width is given, breaks each paragraph greedily into
// lines that fit, using a measuring function from the caller. breakTextIntoLines hands paragraphs
// to breakParagraph, which steps through them with decodeUtf8, so a break does not fall inside a
// well-formed character. Widths are measured on text without trailing spaces, and the stored lines
// are trimmed the same way.
bool isBreakableCharacter(char32_t c) {
    // CJK ideographs, kana, hangul, and their punctuation and full-width forms.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

std::string_view trimTrailingSpaces(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// With one unit per character and a width of 3, the c in "ab cd" makes "ab c" 4 wide, so the line
// ends at the space, "ab" is stored, and the next line starts at c.
void breakParagraph(std::string_view para, float wrapWidth, const MeasureText& measure,
                    std::vector<TextLine>& out) {
    if (wrapWidth <= 0) {
        std::string_view line = trimTrailingSpaces(para);
        out.push_back({std::string(line), measure(line)});
        return;
    }
    std::size_t start = 0;
    while (true) {
        while (start < para.size() && para[start] == ' ')
            ++start; // a wrapped line does not begin with the space it broke at
        if (start >= para.size())
            return; // the caller gives a paragraph that made no line an empty one
        std::size_t pos = start;
        std::size_t lastBreak = std::string_view::npos; // end of the line if broken there
        std::size_t fitEnd = start;                     // the longest prefix that fits
        bool overflow = false;
        while (pos < para.size()) {
            std::size_t charStart = pos;
            char32_t c = decodeUtf8(para, pos);
            if (c == ' ')
                lastBreak = charStart;
            else if (isBreakableCharacter(c) && charStart > start)
                lastBreak = charStart;
            std::string_view candidate = trimTrailingSpaces(para.substr(start, pos - start));
            // The first character of a line is accepted however wide it is, so each line takes at
            // least one and the outer loop moves on.
            if (measure(candidate) > wrapWidth && charStart > start) {
                overflow = true;
                pos = charStart;
                break;
            }
            fitEnd = pos;
            if (isBreakableCharacter(c))
                lastBreak = pos;
        }
        if (!overflow) {
            std::string_view line = trimTrailingSpaces(para.substr(start));
            out.push_back({std::string(line), measure(line)});
            return;
        }
        // Without a usable break the word itself is cut after the last character that fitted.
        std::size_t end =
            (lastBreak != std::string_view::npos && lastBreak > start) ? lastBreak : fitEnd;
        std::string_view line = trimTrailingSpaces(para.substr(start, end - start));
        out.push_back({std::string(line), measure(line)});
        start = end;
    }
}

} // namespace

int utf8SequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if ((lead >> 5) == 0x6)
        return 2;
    if ((lead >> 4) == 0xE)
        return 3;
    if ((lead >> 3) == 0x1E)
        return 4;
    return 1;
}

char32_t decodeUtf8(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    const int len = utf8SequenceLength(lead);
    if (len == 1) {
        ++pos;
        return lead < 0x80 ? char32_t(lead) : char32_t(0xFFFD);
    }
    if (pos + len > text.size()) {
        pos = text.size();
        return 0xFFFD;
    }
    // Keeps the payload bits of the lead byte: E4 B8 AD starts as 4, then grows to 0x138 and
    // 0x4E2D.
    char32_t c = lead & (0xFF >> (len + 1));
    for (int i = 1; i < len; ++i) {
        const auto b = static_cast<unsigned char>(text[pos + i]);
        // Stops at the offending byte so that it is decoded next: C3 41 gives U+FFFD, then A.
        if ((b & 0xC0) != 0x80) {
            pos += i;
            return 0xFFFD;
        }
        c = (c << 6) | (b & 0x3F);
    }
    pos += len;
    return c;
}

std::vector<TextLine> breakTextIntoLines(std::string_view text, float wrapWidth,
                                         const MeasureText& measure) {
    std::vector<TextLine> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t nl = text.find('\n', start);
        std::string_view para =
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        std::size_t before = lines.size();
        breakParagraph(para, wrapWidth, measure, lines);
        // Only with wrapping can a paragraph give no line; a blank one still takes up a row, so
        // "a\n\nb" makes three lines.
        if (lines.size() == before)
            lines.push_back({"", 0});
        if (nl == std::string_view::npos)
            break;
        start = nl + 1;
    }
    return lines;
}

} // namespace eng
