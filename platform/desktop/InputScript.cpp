// One command per line; '#' starts a comment; numbers must be plain decimals that the engine
// can hold. The script comes from the user's disk and may be anything, so nothing of a bad
// line reaches the terminal raw.
#include "platform/desktop/InputScript.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace desktop {
namespace {

// Plain decimal: an optional sign, digits, an optional fraction. No hexadecimal, no exponent,
// no "inf" or "nan": what strtod would also take is refused here.
bool isPlainDecimal(const std::string& s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    std::size_t digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        ++i;
        ++digits;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            ++i;
            ++digits;
        }
    }
    return digits > 0 && i == s.size();
}

bool parseNumber(const std::string& s, double& out) {
    if (!isPlainDecimal(s))
        return false;
    out = std::strtod(s.c_str(), nullptr);
    return std::isfinite(out);
}

// Touch coordinates become floats in the engine; a number past the float range would be
// infinity there even though it is a finite double.
bool parseCoordinate(const std::string& s, float& out) {
    double d = 0;
    if (!parseNumber(s, d))
        return false;
    out = float(d);
    return std::isfinite(out);
}

// A word of the script as it may be shown: printable ASCII as it is, anything else escaped,
// and cut short, so a binary file cannot write to the terminal.
std::string printable(const std::string& word) {
    constexpr std::size_t kMaxShown = 40;
    std::string out;
    for (std::size_t i = 0; i < word.size() && i < kMaxShown; ++i) {
        const unsigned char c = static_cast<unsigned char>(word[i]);
        if (c >= 0x20 && c < 0x7f) {
            out.push_back(char(c));
        } else {
            static const char hex[] = "0123456789abcdef";
            out += "\\x";
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    if (word.size() > kMaxShown)
        out += "...";
    return out;
}

// Where the text stops being UTF-8, or npos when all of it is.
std::size_t findInvalidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        unsigned min = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            min = 0x10000;
        } else {
            return i;
        }
        if (i + extra >= text.size())
            return i;
        unsigned value = c & (0x3F >> extra);
        for (std::size_t k = 1; k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return i;
            value = (value << 6) | (next & 0x3F);
        }
        if (value < min || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return i;
        i += extra + 1;
    }
    return std::string_view::npos;
}

// Control characters other than tab and carriage return (a script saved on Windows).
bool hasControlCharacter(std::string_view line) {
    for (const char ch : line) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if ((c < 0x20 && c != '\t' && c != '\r') || c == 0x7f)
            return true;
    }
    return false;
}

} // namespace

bool parseInputScript(std::string_view text, std::vector<ScriptCommand>& out, std::string& error) {
    using Kind = ScriptCommand::Kind;
    out.clear();
    int lineNo = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos)
            nl = text.size();
        const std::string_view raw = text.substr(pos, nl - pos);
        std::string line(raw);
        pos = nl + 1;
        ++lineNo;

        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return false;
        };
        if (lineNo == 1 && raw.substr(0, 3) == "\xEF\xBB\xBF")
            return fail("the script starts with a UTF-8 byte-order mark; save it as plain text "
                        "without one");
        if (raw.find('\0') != std::string_view::npos)
            return fail("a NUL byte: the script must be a text file");
        if (findInvalidUtf8(raw) != std::string_view::npos)
            return fail("bytes that are not UTF-8 text: the script must be a text file");
        if (hasControlCharacter(raw))
            return fail("a control character: the script must be a text file");

        if (auto hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        if (w.empty())
            continue;

        ScriptCommand c;
        c.line = lineNo;
        const std::string& verb = w[0];
        const std::size_t args = w.size() - 1;
        if (verb == "down" || verb == "move" || verb == "up") {
            if (args != 2 || !parseCoordinate(w[1], c.x) || !parseCoordinate(w[2], c.y))
                return fail(verb + " wants X Y in design units, as plain decimal numbers");
            c.kind = verb == "down" ? Kind::Down : verb == "move" ? Kind::Move : Kind::Up;
        } else if (verb == "wait") {
            if (args != 1 || !parseNumber(w[1], c.seconds) || c.seconds < 0)
                return fail("wait wants a plain decimal number of seconds, 0 or more");
            c.kind = Kind::Wait;
        } else if (verb == "shot") {
            if (args != 1)
                return fail("shot wants one file name ending in .png");
            const std::string& f = w[1];
            if (f.size() < 5 || f.compare(f.size() - 4, 4, ".png") != 0)
                return fail("shot wants a file name ending in .png, not '" + printable(f) + "'");
            c.kind = Kind::Shot;
            c.file = f;
        } else if (verb == "back" || verb == "background" || verb == "foreground" ||
                   verb == "quit") {
            if (args != 0)
                return fail(verb + " takes nothing after it");
            c.kind = verb == "back"         ? Kind::Back
                     : verb == "background" ? Kind::Background
                     : verb == "foreground" ? Kind::Foreground
                                            : Kind::Quit;
        } else {
            return fail("unknown command '" + printable(verb) + "'");
        }
        out.push_back(std::move(c));
    }
    return true;
}

} // namespace desktop
