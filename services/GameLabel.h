// The game's text labels, always made: a screen never lacks a label it places and updates.
#pragma once

#include "engine/label/Label.h"

#include <string>

namespace game {

// A label in the font (or the engine's fallback font for it); where no font at all can be
// loaded, one without a font, of the same text, size and alignment, that draws nothing.
eng::RefPtr<eng::Label> makeGameLabel(const std::string& text, const std::string& fontFile,
                                      float fontSize, const eng::Size& dimensions = eng::Size::ZERO,
                                      eng::TextHAlignment hAlignment = eng::TextHAlignment::CENTER,
                                      eng::TextVAlignment vAlignment = eng::TextVAlignment::TOP);

} // namespace game
