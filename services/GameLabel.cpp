// Labels that stand in for text whose font cannot be loaded.
#include "services/GameLabel.h"

namespace game {

// Tries to make the label with its font first, and falls back to a fontless one only when that
// attempt returns null.
eng::RefPtr<eng::Label> makeGameLabel(const std::string& text, const std::string& fontFile,
                                      float fontSize, const eng::Size& dimensions,
                                      eng::TextHAlignment hAlignment,
                                      eng::TextVAlignment vAlignment) {
    if (auto label =
            eng::Label::createWithTTF(text, fontFile, fontSize, dimensions, hAlignment, vAlignment))
        return label;
    // The wanted font file and size are still passed along, wrapped in a font configuration.
    return eng::Label::createWithoutFont(text, eng::TTFConfig(fontFile, fontSize), dimensions,
                                         hAlignment, vAlignment);
}

} // namespace game
