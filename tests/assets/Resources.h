// Where the asset tests find the built resources, and the independent loaders they compare the
// engine with.
#pragma once

#include <SDL_image.h>

#include <memory>
#include <string>
#include <string_view>

namespace assettest {

// Path of `name` inside a language folder of the built resources.
std::string resourcePath(std::string_view folder, std::string_view name);
std::string readFile(const std::string& path);

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Decodes an image file into 32-bit RGBA, or null when it does not decode.
Surface loadRgba(const std::string& path);

struct Pixel {
    int r, g, b, a;
};
Pixel pixelAt(const SDL_Surface* s, int x, int y);

// The code points of a UTF-8 text.
std::u32string codePoints(const std::string& utf8);

} // namespace assettest
