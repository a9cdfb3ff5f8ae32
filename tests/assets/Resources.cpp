// Where the asset tests find the built resources, and the independent loaders they compare the
// engine with.
#include "tests/assets/Resources.h"

#include "engine/label/TextLayout.h"

#include <fstream>
#include <sstream>

namespace assettest {

std::string resourcePath(std::string_view folder, std::string_view name) {
    return std::string(TILMORAN_RESOURCES_DIR) + "/" + std::string(folder) + "/" +
           std::string(name);
}

// A file that cannot be opened yields an empty string, not an error, so callers check the size
// before looking at the bytes.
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
    // RGBA32 names the byte order in memory, R first on either endianness, which pixelAt relies
    // on.
    return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

Pixel pixelAt(const SDL_Surface* s, int x, int y) {
    // Rows are pitch bytes apart, which may exceed 4 * width: with a pitch of 40, pixel (2, 1)
    // starts at byte 48. Nothing checks the bounds.
    const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

std::u32string codePoints(const std::string& utf8) {
    std::u32string out;
    // decodeUtf8 moves pos past each code point it reads, so the loop has no step of its own.
    for (std::size_t pos = 0; pos < utf8.size();) {
        out.push_back(eng::decodeUtf8(utf8, pos));
    }
    return out;
}

} // namespace assettest
