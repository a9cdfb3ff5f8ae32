// Picture files decoded without SDL: PNG with libpng, JPEG with libjpeg-turbo, into the plain
// pixels the engine's renderers make textures of. The pixels are SDL_image's for the same file
// (its libpng and libjpeg readers with the same conversions and the same JPEG settings), so a
// host without SDL draws what the desktop draws.
#pragma once

#include "engine/render/RgbaPicture.h"

#include <cstdio>
#include <string>

namespace eng::pictures {

// The picture at path, told apart by its first bytes; false with the reason when it is neither
// a PNG nor a JPEG or cannot be read. Touches no renderer, so it may run on any thread.
bool decodePictureFile(const std::string& path, RgbaPicture& picture, std::string& error);

// One format each, for a file already open at its start (the caller closes it).
bool decodePng(std::FILE* file, RgbaPicture& picture, std::string& error);
bool decodeJpeg(std::FILE* file, RgbaPicture& picture, std::string& error);

} // namespace eng::pictures
