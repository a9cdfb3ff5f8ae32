// Text rasterised with FreeType and laid out with HarfBuzz, with no window system: the engine's
// own rasteriser on every host. Its sizes, placement and coverage follow SDL_ttf 2.20's blended
// rendering step by step (the same hinted glyphs, the same whole-pixel placement from HarfBuzz
// positions, overlapping glyphs joined by OR-ing their coverage), so text looks as it did when
// SDL_ttf drew it; tests/engine/label compares the two pixel for pixel.
#pragma once

#include "engine/label/TextRasterizer.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

typedef struct FT_LibraryRec_* FT_Library;

namespace eng {

class FreeTypeTextRasterizer : public TextRasterizer {
public:
    FreeTypeTextRasterizer();
    ~FreeTypeTextRasterizer() override;
    FreeTypeTextRasterizer(const FreeTypeTextRasterizer&) = delete;
    FreeTypeTextRasterizer& operator=(const FreeTypeTextRasterizer&) = delete;

    bool isReady() const { return freetype_ != nullptr; }

    bool getMetrics(const std::string& fontPath, float pixelSize, FontMetrics& out) override;
    float measureWidth(const std::string& fontPath, float pixelSize,
                       std::string_view text) override;
    bool renderLine(const std::string& fontPath, float pixelSize, int outlinePixels,
                    std::string_view text, CoverageImage& out) override;
    bool shapeLine(const std::string& fontPath, float pixelSize, int outlinePixels,
                   std::string_view text, ShapedLine& out) override;
    bool renderGlyph(const std::string& fontPath, float pixelSize, int outlinePixels,
                     char32_t codepoint, CoverageImage& out) override;

    // A size as fonts are set: whole points at a whole resolution, the closest to pixelSize.
    struct PointSize {
        int key64 = 0; // pixels × 64
        int points = 0;
        unsigned dpi = 72;
    };
    static PointSize pointSizeFor(float pixelSize);

    struct Font;

private:
    // One open face per file and size, for the life of the rasteriser; null when the file
    // cannot be opened as a scalable font (named once in the log).
    Font* fontFor(const std::string& path, float pixelSize);

    FT_Library freetype_ = nullptr;
    std::map<std::pair<std::string, int>, std::unique_ptr<Font>> fonts_;
    std::set<std::string> unopenable_;
};

} // namespace eng
