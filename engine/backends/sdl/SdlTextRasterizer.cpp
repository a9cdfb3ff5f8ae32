// SDL_ttf fonts by path and size; lines rendered white and read back as coverage.
#include "engine/backends/sdl/SdlTextRasterizer.h"

#include "engine/log/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace eng {

std::unique_ptr<TextRasterizer> createDefaultTextRasterizer() {
    auto rasterizer = std::make_unique<sdl::SdlTextRasterizer>();
    if (!rasterizer->isReady())
        return nullptr;
    return rasterizer;
}

} // namespace eng

namespace eng::sdl {
namespace {
constexpr const char* kTag = "Label";
// Bigger than any screen needs; keeps a wild size from asking FreeType for gigabytes.
constexpr float kMaxPixelSize = 2048;
} // namespace

SdlTextRasterizer::SdlTextRasterizer() {
    ready_ = TTF_Init() == 0;
    if (!ready_)
        logf(LogLevel::Error, kTag, "no font engine: %s", TTF_GetError());
}

SdlTextRasterizer::~SdlTextRasterizer() {
    for (auto& [key, font] : fonts_) {
        if (font)
            TTF_CloseFont(font);
    }
    if (ready_)
        TTF_Quit();
}

TTF_Font* SdlTextRasterizer::fontFor(const std::string& path, float pixelSize) {
    if (!ready_ || path.empty())
        return nullptr;
    // Sizes are kept to 1/64 pixel; a fractional size is a whole point size at a matching
    // resolution, so text at a window scale of 0.37 is drawn at its true size, not rounded.
    pixelSize = std::clamp(pixelSize, 1.0f, kMaxPixelSize);
    const int key64 = int(std::lround(pixelSize * 64));
    auto key = std::make_pair(path, key64);
    if (auto it = fonts_.find(key); it != fonts_.end())
        return it->second;
    // pixels = points × dpi ÷ 72 with both whole: pick the resolution that comes closest.
    const double size = double(key64) / 64;
    int points = std::max(1, int(std::lround(size)));
    unsigned dpi = 72;
    double best = std::abs(points - size);
    for (unsigned d = 48; d <= 144; ++d) {
        const int p = std::max(1, int(std::lround(size * 72 / d)));
        const double error = std::abs(p * double(d) / 72 - size);
        if (error < best - 1e-9) {
            best = error;
            points = p;
            dpi = d;
        }
    }
    TTF_Font* font = TTF_OpenFontDPI(path.c_str(), points, dpi, dpi);
    if (!font)
        logf(LogLevel::Error, kTag, "cannot open the font %s: %s", path.c_str(), TTF_GetError());
    fonts_.emplace(std::move(key), font);
    return font;
}

bool SdlTextRasterizer::getMetrics(const std::string& fontPath, float pixelSize, FontMetrics& out) {
    TTF_Font* font = fontFor(fontPath, pixelSize);
    if (!font)
        return false;
    out.height = float(TTF_FontHeight(font));
    out.lineSkip = float(TTF_FontLineSkip(font));
    out.ascent = float(TTF_FontAscent(font));
    return true;
}

float SdlTextRasterizer::measureWidth(const std::string& fontPath, float pixelSize,
                                      std::string_view text) {
    TTF_Font* font = fontFor(fontPath, pixelSize);
    if (!font || text.empty())
        return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) != 0)
        return 0;
    return float(w);
}

bool SdlTextRasterizer::renderLine(const std::string& fontPath, float pixelSize, int outlinePixels,
                                   std::string_view text, CoverageImage& out) {
    out = CoverageImage{};
    TTF_Font* font = fontFor(fontPath, pixelSize);
    if (!font)
        return false;
    if (text.empty())
        return true;
    TTF_SetFontOutline(font, std::max(0, outlinePixels));
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended(font, std::string(text).c_str(), SDL_Color{255, 255, 255, 255});
    TTF_SetFontOutline(font, 0);
    if (!rendered)
        return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba)
        return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.alpha.resize(std::size_t(out.width) * out.height);
    SDL_LockSurface(rgba);
    for (int y = 0; y < out.height; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < out.width; ++x)
            out.alpha[std::size_t(y) * out.width + x] = row[x * 4 + 3];
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

} // namespace eng::sdl
