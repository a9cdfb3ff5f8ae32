// The praise words' bitmap font: glyph atlas page and its text .fnt description.
#pragma once

#include "tools/assetgen/Text.h"

#include <string>

namespace assetgen {

// The size the glyphs are drawn at (the .fnt "size"); a label asking for size n is scaled by
// n / kPraiseFontSize.
inline constexpr int kPraiseFontSize = 128;

// Draws every printable ASCII character into `page` (a surface of the page's size) and returns
// the .fnt text that describes it, naming `pageFile` as its page.
std::string drawBitmapFont(cairo_surface_t* page, const Fonts& fonts, const std::string& pageFile);

} // namespace assetgen
