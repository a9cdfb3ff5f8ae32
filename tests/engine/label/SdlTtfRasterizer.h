// Text rasterised by SDL_ttf, behind the engine's TextRasterizer interface: what the desktop and
// the page drew with before the engine had a rasteriser of its own, kept as the reference that
// one is compared with.
#pragma once

#include "engine/label/FreeTypeTextRasterizer.h"

#include <map>
#include <set>
#include <tuple>
#include <utility>

typedef struct _TTF_Font TTF_Font;
typedef struct hb_font_t hb_font_t;
typedef struct FT_LibraryRec_* FT_Library;

namespace texttest {

class SdlTtfRasterizer : public eng::TextRasterizer {
public:
    SdlTtfRasterizer();
    ~SdlTtfRasterizer() override;
    SdlTtfRasterizer(const SdlTtfRasterizer&) = delete;
    SdlTtfRasterizer& operator=(const SdlTtfRasterizer&) = delete;

    bool isReady() const { return ready_; }

    bool getMetrics(const std::string& fontPath, float pixelSize, eng::FontMetrics& out) override;
    float measureWidth(const std::string& fontPath, float pixelSize,
                       std::string_view text) override;
    bool renderLine(const std::string& fontPath, float pixelSize, int outlinePixels,
                    std::string_view text, eng::CoverageImage& out) override;
    bool shapeLine(const std::string& fontPath, float pixelSize, int outlinePixels,
                   std::string_view text, eng::ShapedLine& out) override;
    bool renderGlyph(const std::string& fontPath, float pixelSize, int outlinePixels,
                     char32_t codepoint, eng::CoverageImage& out) override;

private:
    // Sizes as the engine's rasteriser picks them, so both draw at the same size.
    using PointSize = eng::FreeTypeTextRasterizer::PointSize;
    static PointSize pointSizeFor(float pixelSize) {
        return eng::FreeTypeTextRasterizer::pointSizeFor(pixelSize);
    }
    // Fonts stay open for the life of the rasteriser, one per file, size and outline: an
    // outline is set once on its own handle, because changing a font's outline empties the
    // glyph cache SDL_ttf keeps for it.
    TTF_Font* fontFor(const std::string& path, float pixelSize, int outlinePixels = 0);
    // The shaper SDL_ttf lays lines out with, on a face of our own at the same size, so that
    // glyph positions can be had without rendering the line.
    hb_font_t* shaperFor(const std::string& path, float pixelSize);

    bool ready_ = false;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_; // null: cannot be opened
    std::set<std::string> unopenable_;                             // fonts logged as failing
    FT_Library freetype_ = nullptr;
    std::map<std::pair<std::string, int>, hb_font_t*> shapers_; // null: cannot be opened
};

} // namespace texttest
