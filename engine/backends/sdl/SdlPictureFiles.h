// Picture files read with SDL_image: for the SDL backend, and as the decoder other backends
// are given on the desktop.
#pragma once

#include "engine/render/RgbaPicture.h"

#include <string>

struct SDL_Surface;

namespace eng::sdl {

// The picture as an RGBA surface (the caller frees it); none when it cannot be read, and
// IMG_GetError says why.
SDL_Surface* loadRgbaSurface(const std::string& path);
// The same into plain pixels. Touches no renderer, so it may run on any thread.
bool decodeRgbaPicture(const std::string& path, RgbaPicture& picture, std::string& error);

} // namespace eng::sdl
