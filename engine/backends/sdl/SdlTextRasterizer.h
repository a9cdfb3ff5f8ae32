// Text rasterisation with SDL_ttf, behind the engine's TextRasterizer interface.
#pragma once

#include "engine/label/TextRasterizer.h"

#include <map>
#include <set>
#include <tuple>
#include <utility>

typedef struct _TTF_Font TTF_Font;
typedef struct hb_font_t hb_font_t;
typedef struct FT_LibraryRec_* FT_Library;

namespace eng::sdl {

class SdlTextRasterizer : public TextRasterizer {
public:
    SdlTextRasterizer();
    ~SdlTextRasterizer() override;
    SdlTextRasterizer(const SdlTextRasterizer&) = delete;
    SdlTextRasterizer& operator=(const SdlTextRasterizer&) = delete;

    bool isReady() const { return ready_; }

    bool getMetrics(const std::string& fontPath, float pixelSize, FontMetrics& out) override;
    float measureWidth(const std::string& fontPath, float pixelSize,
                       std::string_view text) override;
    bool renderLine(const std::string& fontPath, float pixelSize, int outlinePixels,
                    std::string_view text, CoverageImage& out) override;
    bool shapeLine(const std::string& fontPath, float pixelSize, int outlinePixels,
                   std::string_view text, ShapedLine& out) override;
    bool renderGlyph(const std::string& fontPath, float pixelSize, int outlinePixels,
                     char32_t codepoint, CoverageImage& out) override;

private:
    // A size as SDL_ttf takes it: whole points at a whole resolution.
    struct PointSize {
        int key64 = 0; // pixels × 64
        int points = 0;
        unsigned dpi = 72;
    };
    static PointSize pointSizeFor(float pixelSize);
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

} // namespace eng::sdl
