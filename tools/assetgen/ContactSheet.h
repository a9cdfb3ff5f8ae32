// Review pictures: a contact sheet of every picture and mock screens put together from them.
#pragma once

#include <cairo.h>

#include <map>
#include <string>

namespace assetgen {

class Fonts;

// Pictures by file name, one table per language folder.
using PictureSet = std::map<std::string, cairo_surface_t*, std::less<>>;

void writeContactSheet(const PictureSet& en, const PictureSet& cn, const Fonts& fonts,
                       const std::string& path);
// Screens laid out with the game's own numbers, for judging the style at phone size.
void writeMockScreens(const PictureSet& en, const PictureSet& cn, const Fonts& fonts,
                      const std::string& folder, const std::string& praiseFont);

} // namespace assetgen
