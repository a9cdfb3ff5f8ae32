// The property-list reader: just enough XML (elements, text, entities, comments) for plists.
#include "engine/particles/Plist.h"

#include <cstdlib>

namespace eng {
namespace {

// Turns property-list XML into a tree of PlistValue, moving one cursor forward through the text.
// document() finds the root element, valueAfterOpen() builds a value according to its tag name,
// and dicts and arrays come back to it through value() for their children. A failure at any depth
// is passed up as nullopt, so the caller gets a whole tree or none. find() and asNumber() then
// read that tree.
constexpr int kMaxDepth = 64;

class Reader {
public:
    explicit Reader(std::string_view s) : s_(s) {}

    std::optional<PlistValue> document() {
        // Skip the prolog, doctype and comments up to <plist>, or straight to a value.
        while (true) {
            if (!skipToTag())
                return std::nullopt;
            if (startsWith("<?") || startsWith("<!")) {
                skipSpecial();
                continue;
            }
            break;
        }
        std::string name;
        bool selfClosing = false;
        if (!openTag(name, selfClosing))
            return std::nullopt;
        // The plist wrapper is optional: any other first element is taken as the value itself.
        if (name != "plist")
            return valueAfterOpen(name, selfClosing, 0);
        if (selfClosing)
            return std::nullopt;
        if (!skipToTag())
            return std::nullopt;
        std::string inner;
        if (!openTag(inner, selfClosing))
            return std::nullopt;
        // Reading stops after the first value; the closing plist tag and whatever follows are not
        // looked at.
        return valueAfterOpen(inner, selfClosing, 0);
    }

private:
    // i_ may equal the text's size, which gives an empty view and no match, but must never pass
    // it, or substr would throw.
    bool startsWith(std::string_view p) const { return s_.substr(i_, p.size()) == p; }

    // Moves to the next '<' that starts markup, skipping comments; false at the end.
    bool skipToTag() {
        while (true) {
            while (i_ < s_.size() && s_[i_] != '<')
                ++i_;
            if (i_ >= s_.size())
                return false;
            if (startsWith("<!--")) {
                // The search starts after the four opening characters, so their own dashes cannot
                // end the comment.
                std::size_t end = s_.find("-->", i_ + 4);
                if (end == std::string_view::npos)
                    return false;
                i_ = end + 3;
                continue;
            }
            return true;
        }
    }

    void skipSpecial() {
        std::size_t end = s_.find('>', i_);
        i_ = end == std::string_view::npos ? s_.size() : end + 1;
    }

    bool openTag(std::string& name, bool& selfClosing) {
        // A closing tag is refused without moving the cursor.
        if (i_ >= s_.size() || s_[i_] != '<' || startsWith("</"))
            return false;
        std::size_t end = s_.find('>', i_);
        if (end == std::string_view::npos)
            return false;
        std::string_view body = s_.substr(i_ + 1, end - i_ - 1);
        // For a body of "true/" the slash is noted and cut off, leaving "true".
        selfClosing = !body.empty() && body.back() == '/';
        if (selfClosing)
            body.remove_suffix(1);
        // Attributes are dropped: a body of plist version="1.0" gives "plist". With no space in
        // the body, npos takes all of it.
        std::size_t nameEnd = body.find_first_of(" \t\r\n");
        name = std::string(body.substr(0, nameEnd));
        i_ = end + 1;
        return !name.empty();
    }

    // Text before the closing tag is skipped. The cursor moves past the tag even when the name is
    // wrong, so a false result must end the parse, as it does in the callers here.
    bool closeTag(const std::string& name) {
        if (!skipToTag() || !startsWith("</"))
            return false;
        std::size_t end = s_.find('>', i_);
        if (end == std::string_view::npos)
            return false;
        std::string_view got = s_.substr(i_ + 2, end - i_ - 2);
        while (!got.empty() && (got.back() == ' ' || got.back() == '\t'))
            got.remove_suffix(1);
        i_ = end + 1;
        return got == name;
    }

    // Element text up to its closing tag, entities decoded.
    bool text(const std::string& name, std::string& out) {
        std::size_t end = s_.find('<', i_);
        if (end == std::string_view::npos)
            return false;
        out = decode(s_.substr(i_, end - i_));
        i_ = end;
        return closeTag(name);
    }

    static std::string decode(std::string_view raw) {
        std::string out;
        // A single pass whose output is not decoded again: an escaped ampersand followed by "lt;"
        // stays those four characters and does not become '<'. An ampersand with no semicolon
        // after it is kept.
        for (std::size_t k = 0; k < raw.size(); ++k) {
            if (raw[k] != '&') {
                out += raw[k];
                continue;
            }
            std::size_t semi = raw.find(';', k);
            if (semi == std::string_view::npos) {
                out += raw[k];
                continue;
            }
            std::string_view ent = raw.substr(k + 1, semi - k - 1);
            if (ent == "lt")
                out += '<';
            else if (ent == "gt")
                out += '>';
            else if (ent == "amp")
                out += '&';
            else if (ent == "quot")
                out += '"';
            else if (ent == "apos")
                out += '\'';
            else {
                // Entities outside these five, numeric ones included, are copied as written.
                out += raw.substr(k, semi - k + 1);
            }
            k = semi;
        }
        return out;
    }

    static std::string trim(const std::string& s) {
        std::size_t a = s.find_first_not_of(" \t\r\n");
        if (a == std::string::npos)
            return "";
        std::size_t b = s.find_last_not_of(" \t\r\n");
        return s.substr(a, b - a + 1);
    }

    std::optional<PlistValue> value(int depth) {
        if (!skipToTag())
            return std::nullopt;
        std::string name;
        bool selfClosing = false;
        if (!openTag(name, selfClosing))
            return std::nullopt;
        return valueAfterOpen(name, selfClosing, depth);
    }

    // Reads the children of a dict or array, one `readChild` each, up to and including the
    // element's closing tag; false when the text ends first or a child cannot be read.
    template <class ReadChild>
    bool readChildrenUntilClose(const std::string& name, ReadChild readChild) {
        while (true) {
            if (!skipToTag())
                return false;
            // Any closing tag ends the children, and closeTag then fails if it belongs to another
            // element.
            if (startsWith("</"))
                return closeTag(name);
            // readChild must either move the cursor past a child or return false, or this loop
            // would not end.
            if (!readChild())
                return false;
        }
    }

    std::optional<PlistValue> valueAfterOpen(const std::string& name, bool selfClosing, int depth) {
        // Limits how deep value() and valueAfterOpen() can call each other, and so the stack they
        // use. The root is depth 0, so 64 is still read and 65 fails the whole parse.
        if (depth > kMaxDepth)
            return std::nullopt;
        PlistValue v;
        if (name == "true" || name == "false") {
            v.type = PlistValue::Type::Boolean;
            v.boolean = name == "true";
            // Set as well so that asNumber() can treat a boolean like any other number.
            v.number = v.boolean ? 1 : 0;
            if (!selfClosing && !closeTag(name))
                return std::nullopt;
            return v;
        }
        if (name == "dict") {
            v.type = PlistValue::Type::Dict;
            if (selfClosing)
                return v;
            const bool read = readChildrenUntilClose(name, [&] {
                std::string keyTag;
                bool keyClosed = false;
                // Children come in pairs, a key and then its value. A key with no value fails too,
                // because value() meets the closing tag and openTag refuses it.
                if (!openTag(keyTag, keyClosed) || keyTag != "key")
                    return false;
                std::string key;
                if (!keyClosed && !text("key", key))
                    return false;
                auto item = value(depth + 1);
                if (!item)
                    return false;
                // Keys are trimmed, and a repeated key keeps the last value.
                v.dict[trim(key)] = std::move(*item);
                return true;
            });
            return read ? std::optional<PlistValue>(std::move(v)) : std::nullopt;
        }
        if (name == "array") {
            v.type = PlistValue::Type::Array;
            if (selfClosing)
                return v;
            const bool read = readChildrenUntilClose(name, [&] {
                auto item = value(depth + 1);
                if (!item)
                    return false;
                v.array.push_back(std::move(*item));
                return true;
            });
            return read ? std::optional<PlistValue>(std::move(v)) : std::nullopt;
        }
        if (name == "string" || name == "real" || name == "integer" || name == "data" ||
            name == "date") {
            // A self-closing element leaves the text empty. Strings, data and dates keep their
            // surrounding spaces; only numbers are trimmed.
            if (!selfClosing && !text(name, v.text))
                return std::nullopt;
            if (name == "string") {
                v.type = PlistValue::Type::String;
            } else if (name == "data") {
                v.type = PlistValue::Type::Data;
            } else if (name == "date") {
                v.type = PlistValue::Type::Date;
            } else {
                v.type = name == "real" ? PlistValue::Type::Real : PlistValue::Type::Integer;
                v.text = trim(v.text);
                v.number = std::strtod(v.text.c_str(), nullptr);
            }
            return v;
        }
        // An unknown element is not skipped: it fails the whole document.
        return std::nullopt;
    }

    // A view, not a copy: the text must outlive the Reader, while the tree it returns holds
    // strings of its own.
    std::string_view s_;
    std::size_t i_ = 0;
};

} // namespace

double PlistValue::asNumber(double fallback) const {
    switch (type) {
    case Type::Real:
    case Type::Integer:
    case Type::Boolean:
        return number;
    case Type::String: {
        // A string counts as a number if it starts with one: "12px" gives 12, while "abc" moves
        // end nowhere and gives the fallback.
        char* end = nullptr;
        double d = std::strtod(text.c_str(), &end);
        return end != text.c_str() ? d : fallback;
    }
    default:
        return fallback;
    }
}

// The pointer leads into this value's own dict, so it lasts only as long as that entry does.
const PlistValue* PlistValue::find(const std::string& key) const {
    auto it = dict.find(key);
    return it == dict.end() ? nullptr : &it->second;
}

std::optional<PlistValue> parsePlist(std::string_view xml) {
    return Reader(xml).document();
}

} // namespace eng
