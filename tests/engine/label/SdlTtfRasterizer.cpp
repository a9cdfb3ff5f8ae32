// SDL_ttf fonts by path and size; lines rendered white and read back as coverage.
#include "tests/engine/label/SdlTtfRasterizer.h"

#include "engine/label/TextLayout.h"
#include "engine/log/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>

namespace texttest {
using namespace eng;
namespace {
constexpr const char* kTag = "Label";

// Takes the surface; its alpha becomes the coverage.
bool readCoverage(SDL_Surface* rendered, CoverageImage& out) {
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
        // Rows are stepped by pitch, not by width times 4, because SDL may pad each row.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < out.width; ++x)
            out.alpha[std::size_t(y) * out.width + x] = row[x * 4 + 3];
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}
} // namespace

// SDL_ttf is required and FreeType is optional. Without the first, fontFor gives null and every
// call fails; without the second, only shapeLine fails, and measuring and rendering still work.
SdlTtfRasterizer::SdlTtfRasterizer() {
    ready_ = TTF_Init() == 0;
    if (!ready_)
        logf(LogLevel::Error, kTag, "no font engine: %s", TTF_GetError());
    if (ready_ && FT_Init_FreeType(&freetype_) != 0) {
        freetype_ = nullptr;
        log(LogLevel::Warn, kTag, "no glyph shaper; lines are drawn whole");
    }
}

// Order matters here: fonts are closed before TTF_Quit, and shapers go before FT_Done_FreeType
// because the library's end would destroy the faces they still refer to. Both maps can hold null
// for files that failed to open.
SdlTtfRasterizer::~SdlTtfRasterizer() {
    for (auto& [key, font] : fonts_) {
        if (font)
            TTF_CloseFont(font);
    }
    // Each shaper holds its own reference to its face.
    for (auto& [key, shaper] : shapers_) {
        if (shaper)
            hb_font_destroy(shaper);
    }
    if (freetype_)
        FT_Done_FreeType(freetype_);
    if (ready_)
        TTF_Quit();
}

// Returns a borrowed handle that the map owns until the destructor, so callers must not close it.
// A failed open is stored as null too, so the same request does not go back to the disk.
TTF_Font* SdlTtfRasterizer::fontFor(const std::string& path, float pixelSize, int outlinePixels) {
    if (!ready_ || path.empty())
        return nullptr;
    const PointSize size = pointSizeFor(pixelSize);
    // Clamped before the key is built, so an outline of -1 shares the entry of outline 0.
    outlinePixels = std::max(0, outlinePixels);
    auto key = std::make_tuple(path, size.key64, outlinePixels);
    if (auto it = fonts_.find(key); it != fonts_.end())
        return it->second;
    TTF_Font* font = TTF_OpenFontDPI(path.c_str(), size.points, size.dpi, size.dpi);
    // Once a font: every size and outline of a bad file fails alike.
    if (!font && unopenable_.insert(path).second)
        logf(LogLevel::Error, kTag, "cannot open the font %s: %s", path.c_str(), TTF_GetError());
    else if (outlinePixels > 0)
        TTF_SetFontOutline(font, outlinePixels);
    fonts_.emplace(std::move(key), font);
    return font;
}

// Works like fontFor, with null kept for failures. The outline is no part of the key, since one
// shaper serves every outline of a size.
hb_font_t* SdlTtfRasterizer::shaperFor(const std::string& path, float pixelSize) {
    if (!freetype_ || path.empty())
        return nullptr;
    const PointSize size = pointSizeFor(pixelSize);
    auto key = std::make_pair(path, size.key64);
    if (auto it = shapers_.find(key); it != shapers_.end())
        return it->second;
    hb_font_t* shaper = nullptr;
    FT_Face face = nullptr;
    // The same face size SDL_ttf sets, and the same hinted load flags its shaper uses.
    if (FT_New_Face(freetype_, path.c_str(), 0, &face) == 0) {
        if (FT_IS_SCALABLE(face) &&
            FT_Set_Char_Size(face, 0, FT_F26Dot6(size.points) * 64, size.dpi, size.dpi) == 0) {
            shaper = hb_ft_font_create_referenced(face);
            hb_ft_font_set_load_flags(shaper, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL);
        }
        FT_Done_Face(face); // the shaper keeps its own reference
    }
    shapers_.emplace(std::move(key), shaper);
    return shaper;
}

bool SdlTtfRasterizer::getMetrics(const std::string& fontPath, float pixelSize, FontMetrics& out) {
    TTF_Font* font = fontFor(fontPath, pixelSize);
    if (!font)
        return false;
    out.height = float(TTF_FontHeight(font));
    out.lineSkip = float(TTF_FontLineSkip(font));
    out.ascent = float(TTF_FontAscent(font));
    return true;
}

// Zero stands for an empty text as well as for a font that cannot be opened or a failed
// measurement, so a caller cannot tell these apart.
float SdlTtfRasterizer::measureWidth(const std::string& fontPath, float pixelSize,
                                     std::string_view text) {
    TTF_Font* font = fontFor(fontPath, pixelSize);
    if (!font || text.empty())
        return 0;
    int w = 0, h = 0;
    // The view need not end in a null byte, so it is copied into a string for the C call.
    if (TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) != 0)
        return 0;
    return float(w);
}

bool SdlTtfRasterizer::renderLine(const std::string& fontPath, float pixelSize, int outlinePixels,
                                  std::string_view text, CoverageImage& out) {
    out = CoverageImage{};
    // The plain font is asked for first, so that an empty line succeeds with an empty image only
    // when its font opens. SDL_ttf itself gives no surface for a text of zero width.
    TTF_Font* font = fontFor(fontPath, pixelSize);
    if (!font)
        return false;
    if (text.empty())
        return true;
    TTF_Font* outlined = fontFor(fontPath, pixelSize, outlinePixels);
    if (!outlined)
        return false;
    return readCoverage(
        TTF_RenderUTF8_Blended(outlined, std::string(text).c_str(), SDL_Color{255, 255, 255, 255}),
        out);
}

bool SdlTtfRasterizer::renderGlyph(const std::string& fontPath, float pixelSize, int outlinePixels,
                                   char32_t codepoint, CoverageImage& out) {
    out = CoverageImage{};
    TTF_Font* font = fontFor(fontPath, pixelSize, outlinePixels);
    if (!font)
        return false;
    // A glyph with no ink (a space) has nothing to render; an empty image is its picture.
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, Uint32(codepoint), &minx, &maxx, &miny, &maxy, &advance) == 0 &&
        maxx <= minx && outlinePixels <= 0)
        return true;
    SDL_Surface* rendered =
        TTF_RenderGlyph32_Blended(font, Uint32(codepoint), SDL_Color{255, 255, 255, 255});
    // Unlike renderLine, a glyph that cannot be rendered counts as an empty picture, not a
    // failure.
    if (!rendered)
        return true;
    return readCoverage(rendered, out);
}

// Sizes the line with SDL_ttf, shapes it with HarfBuzz, then tries to pair each glyph with one
// character so that renderGlyph images can be placed separately. False means no font, no shaper or
// no size; a line that cannot be split is still a success.
bool SdlTtfRasterizer::shapeLine(const std::string& fontPath, float pixelSize, int outlinePixels,
                                 std::string_view text, ShapedLine& out) {
    out = ShapedLine{};
    TTF_Font* font = fontFor(fontPath, pixelSize, outlinePixels);
    hb_font_t* shaper = shaperFor(fontPath, pixelSize);
    if (!font || !shaper)
        return false;
    const std::string line(text);
    if (TTF_SizeUTF8(font, line.c_str(), &out.width, &out.height) != 0)
        return false;
    out.height = std::max(out.height, TTF_FontHeight(font));

    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_buffer_add_utf8(buffer, line.data(), int(line.size()), 0, int(line.size()));
    hb_shape(shaper, buffer, nullptr, 0);
    unsigned count = 0;
    // Both arrays belong to the buffer, so it is destroyed only after the loop has read them.
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    FT_Face face = hb_ft_font_get_face(shaper);

    // SDL_ttf puts a glyph at the whole pixel left of its pen position plus its left bearing,
    // and shifts the line right when a glyph reaches left of the line's start.
    bool oneToOne = true;
    hb_position_t pen = 0;
    int leftmost = 0;
    std::vector<int> left(count);
    out.glyphs.resize(count);
    for (unsigned g = 0; g < count && oneToOne; ++g) {
        // Clusters are byte offsets into the line. An "fi" ligature is one glyph with cluster 0
        // and end 2, but decoding one character stops at 1, so the line is not split.
        std::size_t at = info[g].cluster;
        const std::size_t end = g + 1 < count ? info[g + 1].cluster : line.size();
        const char32_t cp = decodeUtf8(line, at);
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (at != end || pos[g].y_offset != 0 || pos[g].y_advance != 0 ||
            FT_Get_Char_Index(face, FT_ULong(cp)) != info[g].codepoint ||
            TTF_GlyphMetrics32(font, Uint32(cp), &minx, &maxx, &miny, &maxy, &advance) != 0) {
            oneToOne = false;
            break;
        }
        // Positions are in 64ths of a pixel and the shift rounds down: 650 gives 10 and -10 gives
        // -1. The glyph's own offset moves this glyph only, never the pen.
        const int px = (pen + pos[g].x_offset) >> 6;
        pen += pos[g].x_advance;
        // A glyph's image starts at its pen position, or further left if its ink does. At px 10, a
        // minx of -2 gives 8, while a minx of 3 stays at 10 because the blank bearing is inside
        // the image.
        left[g] = px + std::min(0, minx);
        leftmost = std::min(leftmost, px + minx);
        out.glyphs[g].codepoint = cp;
    }
    hb_buffer_destroy(buffer);
    if (!oneToOne) {
        // One default entry replaces the partly filled list, while the width and height already
        // measured stay valid.
        out.glyphs.assign(1, PlacedGlyph{});
        return true;
    }
    for (unsigned g = 0; g < count; ++g)
        out.glyphs[g].x = left[g] - leftmost;
    return true;
}
} // namespace texttest
