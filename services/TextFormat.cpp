// Combining a language text with a number without trusting the text.
#include "services/TextFormat.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace game {
namespace {

// A fixed buffer that takes what fits and refuses the rest.
class BoundedText {
public:
    std::size_t room() const { return kFormattedTextMax - length; }

    // Appends as much of `piece` as fits (and at most `limit` bytes of it), never splitting a
    // UTF-8 character.
    void append(std::string_view piece, std::size_t limit = std::string_view::npos) {
        std::size_t take = std::min({piece.size(), room(), limit});
        if (take < piece.size()) {
            // Back up over continuation bytes so the cut lands before a lead byte.
            while (take > 0 && (static_cast<unsigned char>(piece[take]) & 0xC0) == 0x80) {
                --take;
            }
        }
        piece.copy(buffer.data() + length, take);
        length += take;
    }

    std::string get() const { return std::string(buffer.data(), length); }

private:
    std::array<char, kFormattedTextMax> buffer{};
    std::size_t length = 0;
};

std::string_view decimal(int number, std::array<char, 16>& digits) {
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), number);
    return std::string_view(digits.data(), static_cast<std::size_t>(result.ptr - digits.data()));
}

} // namespace

bool isNumberFormat(std::string_view text) {
    const std::size_t first = text.find('%');
    if (first == std::string_view::npos || text.substr(first, 2) != "%d") {
        return false;
    }
    return text.find('%', first + 2) == std::string_view::npos;
}

std::string formatTextWithNumber(std::string_view text, int number) {
    std::array<char, 16> digits{};
    const std::string_view value = decimal(number, digits);
    BoundedText out;
    if (isNumberFormat(text)) {
        const std::size_t at = text.find("%d");
        const std::string_view before = text.substr(0, at);
        // A text too long to show whole still shows its number: the part before the number
        // gives way first.
        out.append(before, kFormattedTextMax - value.size());
        out.append(value);
        out.append(text.substr(at + 2));
    } else {
        out.append(text, kFormattedTextMax - value.size() - 1);
        out.append(" ");
        out.append(value);
    }
    return out.get();
}

} // namespace game
