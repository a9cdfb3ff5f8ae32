// Reading picture files into RGBA with SDL_image.
#include "engine/backends/sdl/SdlPictureFiles.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace eng::sdl {

SDL_Surface* loadRgbaSurface(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded)
        return nullptr;
    // RGBA32 means the bytes lie in the order R, G, B, A on any processor, so rows can be copied
    // as plain bytes.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return rgba;
}

bool decodeRgbaPicture(const std::string& path, RgbaPicture& picture, std::string& error) {
    SDL_Surface* s = loadRgbaSurface(path);
    if (!s) {
        // Also covers a failed conversion, as IMG_GetError reads SDL's own error; picture is left
        // untouched.
        error = IMG_GetError();
        return false;
    }
    picture.width = s->w;
    picture.height = s->h;
    const std::size_t row = std::size_t(s->w) * 4;
    picture.pixels.resize(row * std::size_t(s->h));
    SDL_LockSurface(s);
    // Rows are packed without gaps, but the surface's pitch may exceed width * 4: at width 3, row
    // 2 goes to byte 24.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&picture.pixels[std::size_t(y) * row],
                    static_cast<const std::uint8_t*>(s->pixels) + std::size_t(y) * s->pitch, row);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return true;
}

} // namespace eng::sdl
