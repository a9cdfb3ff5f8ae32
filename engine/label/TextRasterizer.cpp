// The process-wide text rasteriser, made from the build's default when first needed.
#include "engine/label/TextRasterizer.h"

namespace eng {
namespace {
std::unique_ptr<TextRasterizer>& current() {
    static std::unique_ptr<TextRasterizer> instance;
    return instance;
}
} // namespace

void TextRasterizer::setInstance(std::unique_ptr<TextRasterizer> rasterizer) {
    current() = std::move(rasterizer);
}

TextRasterizer* TextRasterizer::getInstance() {
    if (!current())
        current() = createDefaultTextRasterizer();
    return current().get();
}

} // namespace eng
