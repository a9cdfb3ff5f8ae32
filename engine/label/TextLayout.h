// Breaking text into lines: at newlines, and at a wrap width between words or CJK characters.
#pragma once

#include "engine/math/Size.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

struct TextLine {
    std::string text;
    float width = 0;
};

// Measures one line of text in the caller's units.
using MeasureText = std::function<float(std::string_view)>;

// Greedy breaking: a line ends where the next word would pass wrapWidth (0 = no limit). A break
// may fall at a space (which is dropped) or beside a CJK character (Chinese has no spaces); a
// word wider than the whole width is broken between characters.
std::vector<TextLine> breakTextIntoLines(std::string_view text, float wrapWidth,
                                         const MeasureText& measure);

// The byte length of the UTF-8 sequence starting with this byte (1 for a stray byte).
int utf8SequenceLength(unsigned char lead);
// The code point at text[pos], advancing pos; U+FFFD for a broken sequence.
char32_t decodeUtf8(std::string_view text, std::size_t& pos);

} // namespace eng
