// Text rasterisation with SDL_ttf, behind the engine's TextRasterizer interface.
#pragma once

#include "engine/label/TextRasterizer.h"

#include <map>
#include <utility>

typedef struct _TTF_Font TTF_Font;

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

private:
    // Fonts stay open for the life of the rasteriser, one per file and whole pixel size.
    TTF_Font* fontFor(const std::string& path, float pixelSize);

    bool ready_ = false;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_; // null: cannot be opened
};

} // namespace eng::sdl
