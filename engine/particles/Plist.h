// A small reader of XML property lists: dictionaries, arrays, strings, numbers and booleans.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class PlistValue {
public:
    enum class Type { String, Real, Integer, Boolean, Dict, Array, Data, Date };

    Type type = Type::String;
    std::string text; // strings, data, dates: the element's text; numbers: as written
    double number = 0;
    bool boolean = false;
    std::map<std::string, PlistValue> dict;
    std::vector<PlistValue> array;

    // A number from a real, integer, boolean or numeric string; fallback otherwise.
    double asNumber(double fallback = 0) const;
    const PlistValue* find(const std::string& key) const;
};

// Reads the top value of a plist document; none when the text is not well-formed enough to
// make sense of (an unclosed element, a key without a value, nesting past a sane depth).
std::optional<PlistValue> parsePlist(std::string_view xml);

} // namespace eng
