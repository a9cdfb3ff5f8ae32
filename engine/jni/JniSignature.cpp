// Parsing JNI method signatures, so calls can be checked against what the method declares.
#include "engine/jni/JniSignature.h"

namespace eng {
namespace {

// Reads one field type descriptor starting at `at`; returns its end, or npos when malformed.
std::size_t readType(const std::string& text, std::size_t at) {
    std::size_t end = at;
    // Array brackets belong to the element type after them: "[[I" read from 0 moves end to 2 and
    // returns 3.
    while (end < text.size() && text[end] == '[') {
        ++end;
    }
    if (end >= text.size()) {
        return std::string::npos;
    }
    switch (text[end]) {
    case 'Z':
    case 'B':
    case 'C':
    case 'S':
    case 'I':
    case 'J':
    case 'F':
    case 'D':
        return end + 1;
    case 'L': {
        const std::size_t semicolon = text.find(';', end);
        // "L;" names no class and is malformed. For "Ljava/lang/String;" read from 0 the semicolon
        // is at 17, so 18 is returned.
        if (semicolon == std::string::npos || semicolon == end + 1) {
            return std::string::npos;
        }
        return semicolon + 1;
    }
    // 'V' lands here too, so void is refused as a parameter or array element.
    default:
        return std::string::npos;
    }
}

} // namespace

bool parseJniSignature(const std::string& text, JniSignature& out) {
    if (text.empty() || text.front() != '(') {
        return false;
    }
    // Filled locally, so out is untouched on failure.
    JniSignature parsed;
    std::size_t at = 1;
    while (at < text.size() && text[at] != ')') {
        const std::size_t end = readType(text, at);
        if (end == std::string::npos) {
            return false;
        }
        // In "(ILjava/lang/String;)V" the parameters span 1 to 2 and 2 to 20, leaving at on the
        // ')'.
        parsed.parameters.push_back(text.substr(at, end - at));
        at = end;
    }
    if (at >= text.size()) {
        return false;
    }
    ++at;
    if (at < text.size() && text[at] == 'V') {
        if (at + 1 != text.size()) {
            return false;
        }
        parsed.result = text.substr(at);
    } else {
        const std::size_t end = readType(text, at);
        // This one test rejects text after the result, a malformed result and a missing one,
        // because npos never equals the size.
        if (end != text.size()) {
            return false;
        }
        parsed.result = text.substr(at);
    }
    out = std::move(parsed);
    return true;
}

} // namespace eng
