// Where the asset tests find the built resources, and small loaders they share.
#include "tests/assets/Resources.h"

#include <fstream>
#include <sstream>

namespace assettest {

std::string resourcePath(std::string_view folder, std::string_view name) {
    return std::string(TILMORAN_RESOURCES_DIR) + "/" + std::string(folder) + "/" +
           std::string(name);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

Surface loadRgba(const std::string& path) {
    Surface raw(IMG_Load(path.c_str()));
    if (!raw) {
        return nullptr;
    }
    return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

Pixel pixelAt(const SDL_Surface* s, int x, int y) {
    const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

std::u32string codePoints(const std::string& utf8) {
    std::u32string out;
    for (size_t i = 0; i < utf8.size();) {
        unsigned char c = utf8[i];
        int extra = c < 0x80 ? 0 : c < 0xe0 ? 1 : c < 0xf0 ? 2 : 3;
        char32_t cp = extra == 0 ? c : c & (0x3f >> extra);
        for (int k = 1; k <= extra && i + k < utf8.size(); ++k) {
            cp = (cp << 6) | (utf8[i + k] & 0x3f);
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

namespace {

// Reads the next element <tag>text</tag> from `pos`; self-closing tags (<true/>) give no text.
bool nextElement(const std::string& s, size_t& pos, std::string& tag, std::string& text) {
    size_t open = s.find('<', pos);
    if (open == std::string::npos) {
        return false;
    }
    size_t close = s.find('>', open);
    if (close == std::string::npos) {
        return false;
    }
    tag = s.substr(open + 1, close - open - 1);
    if (!tag.empty() && tag.back() == '/') {
        tag.pop_back();
        text = tag;
        pos = close + 1;
        return true;
    }
    size_t end = s.find("</" + tag + ">", close);
    if (end == std::string::npos) {
        return false;
    }
    text = s.substr(close + 1, end - close - 1);
    pos = end + tag.size() + 3;
    return true;
}

} // namespace

bool parsePlist(const std::string& text, std::map<std::string, std::string>& out) {
    size_t dict = text.find("<dict>");
    size_t dictEnd = text.rfind("</dict>");
    if (text.find("<plist") == std::string::npos || dict == std::string::npos ||
        dictEnd == std::string::npos || dictEnd < dict) {
        return false;
    }
    const std::string body = text.substr(dict + 6, dictEnd - dict - 6);
    size_t pos = 0;
    std::string tag, value;
    while (nextElement(body, pos, tag, value)) {
        if (tag != "key") {
            return false;
        }
        std::string key = value;
        if (!nextElement(body, pos, tag, value) || tag == "key" || tag == "dict" ||
            tag == "array") {
            return false;
        }
        out[key] = value;
    }
    return body.find('<', pos) == std::string::npos;
}

} // namespace assettest
