// The one way a text from a language file is combined with a number ("Best: %d").
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace game {

// Texts come from language files that anyone can edit, so a text is never handed to printf.
// It is used as a format only when it holds exactly one "%d" and no other '%'; the number then
// takes the place of the "%d". Any other text ("%s", "%n", two "%d", a lone '%', "%5d") is shown
// as it is, followed by a space and the number, so a bad file can spoil a label but nothing else.
// The result never exceeds kFormattedTextMax bytes and is cut only between UTF-8 characters;
// when a text has to be cut, the number is kept whole.
inline constexpr std::size_t kFormattedTextMax = 255;

std::string formatTextWithNumber(std::string_view text, int number);

// Whether formatTextWithNumber would use the text as a format.
bool isNumberFormat(std::string_view text);

} // namespace game
