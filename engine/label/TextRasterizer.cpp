// The process-wide text rasteriser, made from the build's default when first needed.
#include "engine/label/TextRasterizer.h"

namespace eng {
namespace {
// Owns the one rasteriser labels share. setInstance destroys the one before, so a pointer from
// getInstance must not be kept across it.
std::unique_ptr<TextRasterizer>& current() {
    static std::unique_ptr<TextRasterizer> instance;
    return instance;
}
} // namespace

void TextRasterizer::setInstance(std::unique_ptr<TextRasterizer> rasterizer) {
    current() = std::move(rasterizer);
}

bool TextRasterizer::shapeLine(const std::string&, float, int, std::string_view, ShapedLine& out) {
    out = ShapedLine{};
    return false;
}

bool TextRasterizer::renderGlyph(const std::string&, float, int, char32_t, CoverageImage& out) {
    out = CoverageImage{};
    return false;
}

TextRasterizer* TextRasterizer::getInstance() {
    // If the default comes back null, null is returned and the next call tries again.
    if (!current())
        current() = createDefaultTextRasterizer();
    return current().get();
}

} // namespace eng
