// FreeType faces by path and size, lines shaped by HarfBuzz and put together into coverage.
#include "engine/label/FreeTypeTextRasterizer.h"

#include "engine/label/TextLayout.h"
#include "engine/log/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace eng {

std::unique_ptr<TextRasterizer> createDefaultTextRasterizer() {
    auto rasterizer = std::make_unique<FreeTypeTextRasterizer>();
    if (!rasterizer->isReady())
        return nullptr;
    return rasterizer;
}

namespace {
constexpr const char* kTag = "Label";
// Bigger than any screen needs; keeps a wild size from asking FreeType for gigabytes.
constexpr float kMaxPixelSize = 2048;
// Hinted outlines, for the glyphs and for the advances HarfBuzz reads: positions and pixels
// come from the same hinting, as they must for whole-pixel placement to line up.
constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL;

// Glyph images a face keeps; SDL_ttf kept 256 a face.
constexpr std::size_t kMaxCachedImages = 512;

// 26.6 fixed point to whole pixels.
int floor26(long value) {
    return int((value & -64) / 64);
}
int ceil26(long value) {
    return floor26(value + 63);
}

// A glyph's box as its outline's metrics give it, before any outline stroke.
struct GlyphBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int rows = 0;
};

// A glyph's coverage, rows from the top, its origin at (left, top) from the pen.
struct GlyphImage {
    int left = 0;
    int top = 0;
    int width = 0;
    int rows = 0;
    std::vector<std::uint8_t> pixels;
};

struct ShapedGlyph {
    FT_UInt index = 0;
    unsigned cluster = 0;
    int xAdvance = 0, yAdvance = 0, xOffset = 0, yOffset = 0;
};

// A line's glyphs at their pen positions (26.6) and the image that holds them all.
struct LineLayout {
    struct Pen {
        FT_UInt index;
        int x, y;
    };
    std::vector<Pen> pens;
    int width = 0, height = 0, xstart = 0, ystart = 0;
};

// Greys of fewer bits stretched to 0..255 as SDL_ttf stretches them.
void expandRow(const FT_Bitmap& src, const std::uint8_t* in, std::uint8_t* out) {
    const unsigned width = src.width;
    switch (src.pixel_mode) {
    case FT_PIXEL_MODE_MONO:
        for (unsigned k = 0; k < width; ++k)
            out[k] = (in[k / 8] << (k % 8)) & 0x80 ? 255 : 0;
        break;
    case FT_PIXEL_MODE_GRAY2:
        for (unsigned k = 0; k < width; ++k) {
            const unsigned c = std::uint8_t(in[k / 4] << (2 * (k % 4)));
            const unsigned v = (c & 0xA0) >> 6;
            out[k] = v ? std::uint8_t(256 * v / 3 - 1) : 0;
        }
        break;
    case FT_PIXEL_MODE_GRAY4:
        for (unsigned k = 0; k < width; ++k) {
            const unsigned c = std::uint8_t(in[k / 2] << (4 * (k % 2)));
            const unsigned v = (c & 0xF0) >> 4;
            out[k] = v ? std::uint8_t(256 * v / 15 - 1) : 0;
        }
        break;
    default:
        std::memcpy(out, in, width);
        break;
    }
}

// A codepoint as the bytes SDL_ttf would shape for it alone (its old 5- and 6-byte forms
// included, which the shaper then replaces); false beyond them.
bool encodeCodepoint(char32_t cp, std::string& out) {
    const std::uint32_t ch = cp;
    out.clear();
    auto tail = [&](int shift) { out += char(0x80 | ((ch >> shift) & 0x3F)); };
    if (ch <= 0x7F) {
        out += char(ch);
    } else if (ch <= 0x7FF) {
        out += char(0xC0 | ((ch >> 6) & 0x1F));
        tail(0);
    } else if (ch <= 0xFFFF) {
        out += char(0xE0 | ((ch >> 12) & 0x0F));
        tail(6), tail(0);
    } else if (ch <= 0x1FFFFF) {
        out += char(0xF0 | ((ch >> 18) & 0x07));
        tail(12), tail(6), tail(0);
    } else if (ch <= 0x3FFFFFF) {
        out += char(0xF8 | ((ch >> 24) & 0x03));
        tail(18), tail(12), tail(6), tail(0);
    } else if (ch < 0x7FFFFFFF) {
        out += char(0xFC | ((ch >> 30) & 0x01));
        tail(24), tail(18), tail(12), tail(6), tail(0);
    } else {
        return false;
    }
    return true;
}

// The text up to its first NUL: what a C string of it would hold.
std::string_view untilNul(std::string_view text) {
    return text.substr(0, text.find('\0'));
}
} // namespace

struct FreeTypeTextRasterizer::Font {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    hb_font_t* shaper = nullptr;
    int ascent = 0, height = 0, lineSkip = 0;
    std::map<FT_UInt, GlyphBox> boxes;                    // absent: not loaded yet
    std::set<FT_UInt> unloadable;                         // glyphs FreeType cannot load
    std::map<std::pair<FT_UInt, int>, GlyphImage> images; // by glyph and outline

    ~Font() {
        if (shaper)
            hb_font_destroy(shaper);
        if (face)
            FT_Done_Face(face);
    }

    const GlyphBox* boxOf(FT_UInt index) {
        if (auto it = boxes.find(index); it != boxes.end())
            return &it->second;
        if (unloadable.count(index) || FT_Load_Glyph(face, index, kLoadFlags) != 0) {
            unloadable.insert(index);
            return nullptr;
        }
        const FT_GlyphSlot slot = face->glyph;
        GlyphBox box{slot->bitmap_left, slot->bitmap_top, int(slot->bitmap.width),
                     int(slot->bitmap.rows)};
        // An outline has no bitmap until rendered: its box comes from its metrics.
        if (box.left == 0 && box.top == 0 && box.width == 0 && box.rows == 0) {
            const FT_Glyph_Metrics& m = slot->metrics;
            const int minx = floor26(m.horiBearingX);
            const int maxx = ceil26(m.horiBearingX + m.width);
            const int maxy = floor26(m.horiBearingY);
            const int miny = maxy - ceil26(m.height);
            box = GlyphBox{minx, maxy, maxx - minx, maxy - miny};
        }
        return &boxes.emplace(index, box).first->second;
    }

    const GlyphImage* imageOf(FT_UInt index, int outline) {
        const auto key = std::make_pair(index, outline);
        if (auto it = images.find(key); it != images.end())
            return &it->second;
        if (FT_Load_Glyph(face, index, kLoadFlags | FT_LOAD_COLOR) != 0)
            return nullptr;
        const FT_GlyphSlot slot = face->glyph;
        GlyphImage image;
        FT_Glyph glyph = nullptr;
        const FT_Bitmap* bitmap = nullptr;
        if ((outline > 0 && slot->format == FT_GLYPH_FORMAT_OUTLINE) ||
            slot->format == FT_GLYPH_FORMAT_BITMAP) {
            if (FT_Get_Glyph(slot, &glyph) != 0)
                return nullptr;
            if (outline > 0) {
                FT_Stroker stroker = nullptr;
                if (FT_Stroker_New(library, &stroker) != 0) {
                    FT_Done_Glyph(glyph);
                    return nullptr;
                }
                FT_Stroker_Set(stroker, FT_Fixed(outline) * 64, FT_STROKER_LINECAP_ROUND,
                               FT_STROKER_LINEJOIN_ROUND, 0);
                FT_Glyph_Stroke(&glyph, stroker, 1);
                FT_Stroker_Done(stroker);
            }
            if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
                FT_Done_Glyph(glyph);
                return nullptr;
            }
            const auto* rendered = reinterpret_cast<FT_BitmapGlyph>(glyph);
            bitmap = &rendered->bitmap;
            image.left = rendered->left;
            image.top = rendered->top;
        } else {
            if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
                return nullptr;
            bitmap = &slot->bitmap;
            image.left = slot->bitmap_left;
            image.top = slot->bitmap_top;
        }
        // Colour (BGRA) and LCD bitmaps are not coverage; none of the game's fonts has them.
        const bool coverage =
            bitmap->pixel_mode == FT_PIXEL_MODE_GRAY || bitmap->pixel_mode == FT_PIXEL_MODE_MONO ||
            bitmap->pixel_mode == FT_PIXEL_MODE_GRAY2 || bitmap->pixel_mode == FT_PIXEL_MODE_GRAY4;
        if (coverage) {
            image.width = int(bitmap->width);
            image.rows = image.width == 0 ? 0 : int(bitmap->rows);
            image.pixels.resize(std::size_t(image.width) * image.rows);
            for (int r = 0; r < image.rows; ++r)
                expandRow(*bitmap, bitmap->buffer + std::ptrdiff_t(r) * bitmap->pitch,
                          &image.pixels[std::size_t(r) * image.width]);
        }
        if (glyph)
            FT_Done_Glyph(glyph);
        if (!coverage)
            return nullptr;
        // Kept for the next lines, within bounds: a face lives as long as the rasteriser, and
        // every window size adds faces.
        if (images.size() >= kMaxCachedImages)
            images.clear();
        return &images.emplace(key, std::move(image)).first->second;
    }

    std::vector<ShapedGlyph> shape(std::string_view text) const {
        hb_buffer_t* buffer = hb_buffer_create();
        hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
        hb_buffer_set_script(buffer, HB_SCRIPT_UNKNOWN);
        hb_buffer_add_utf8(buffer, text.data(), int(text.size()), 0, int(text.size()));
        hb_shape(shaper, buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
        std::vector<ShapedGlyph> glyphs(count);
        for (unsigned g = 0; g < count; ++g)
            glyphs[g] = ShapedGlyph{info[g].codepoint, info[g].cluster, pos[g].x_advance,
                                    pos[g].y_advance,  pos[g].x_offset, pos[g].y_offset};
        hb_buffer_destroy(buffer);
        return glyphs;
    }

    // Pens from the shaper's advances; the image is the union of the glyphs' boxes placed at
    // whole pixels, never narrower than the pen's travel, grown by the outline on every side.
    bool layout(std::string_view text, int outline, LineLayout& out) {
        out = LineLayout{};
        int x = 0, y = 0;
        int minx = 0, maxx = 0, miny = 0, maxy = height;
        for (const ShapedGlyph& g : shape(text)) {
            const GlyphBox* box = boxOf(g.index);
            if (!box)
                return false;
            const int penX = x + g.xOffset;
            const int penY = y + ascent * 64 - g.yOffset;
            x += g.xAdvance;
            y += g.yAdvance;
            out.pens.push_back({g.index, penX, penY});
            const int left = floor26(penX) + box->left;
            const int top = floor26(penY) - box->top;
            minx = std::min(minx, left);
            maxx = std::max(maxx, left + box->width);
            miny = std::min(miny, top);
            maxy = std::max(maxy, top + box->rows);
        }
        maxx = std::max(maxx, floor26(x));
        out.xstart = (minx < 0 ? -minx : 0) + outline;
        out.ystart = (miny < 0 ? -miny : 0) + outline;
        out.width = maxx - minx;
        if (out.width != 0)
            out.width += 2 * outline;
        out.height = maxy - miny + 2 * outline;
        return true;
    }

    // Glyphs clipped to the image; where they overlap their coverage is OR-ed, not summed.
    bool render(const LineLayout& line, int outline, CoverageImage& out) {
        out.width = line.width;
        out.height = line.height;
        out.alpha.assign(std::size_t(out.width) * out.height, 0);
        for (const LineLayout::Pen& pen : line.pens) {
            const GlyphImage* image = imageOf(pen.index, outline);
            if (!image) {
                out = CoverageImage{};
                return false;
            }
            const int x0 = line.xstart + floor26(pen.x) + image->left;
            const int y0 = line.ystart + floor26(pen.y) - image->top;
            for (int r = std::max(0, -y0); r < image->rows && y0 + r < out.height; ++r) {
                const std::uint8_t* src = &image->pixels[std::size_t(r) * image->width];
                std::uint8_t* dst = &out.alpha[std::size_t(y0 + r) * out.width];
                for (int c = std::max(0, -x0); c < image->width && x0 + c < out.width; ++c)
                    dst[x0 + c] |= src[c];
            }
        }
        return true;
    }
};

FreeTypeTextRasterizer::FreeTypeTextRasterizer() {
    if (FT_Init_FreeType(&freetype_) != 0) {
        freetype_ = nullptr;
        log(LogLevel::Error, kTag, "no font engine: FreeType did not start");
    }
}

FreeTypeTextRasterizer::~FreeTypeTextRasterizer() {
    fonts_.clear(); // every face before the library that made it
    if (freetype_)
        FT_Done_FreeType(freetype_);
}

FreeTypeTextRasterizer::PointSize FreeTypeTextRasterizer::pointSizeFor(float pixelSize) {
    // Sizes are kept to 1/64 pixel; a fractional size is a whole point size at a matching
    // resolution, so text at a window scale of 0.37 is drawn at its true size, not rounded.
    pixelSize = std::clamp(pixelSize, 1.0f, kMaxPixelSize);
    PointSize p;
    p.key64 = int(std::lround(pixelSize * 64));
    // pixels = points × dpi ÷ 72 with both whole: pick the resolution that comes closest.
    const double size = double(p.key64) / 64;
    p.points = std::max(1, int(std::lround(size)));
    double best = std::abs(p.points - size);
    for (unsigned d = 48; d <= 144; ++d) {
        const int points = std::max(1, int(std::lround(size * 72 / d)));
        const double error = std::abs(points * double(d) / 72 - size);
        if (error < best - 1e-9) {
            best = error;
            p.points = points;
            p.dpi = d;
        }
    }
    return p;
}

namespace {
// A Unicode character map, preferring the full-range one, as SDL_ttf picks it: the shaper and
// the glyph lookups both go through the face's selected map.
void selectUnicodeMap(FT_Face face) {
    for (int i = 0; i < face->num_charmaps; ++i) {
        const FT_CharMap map = face->charmaps[i];
        if (map->platform_id == 3 && map->encoding_id == 10) {
            FT_Set_Charmap(face, map);
            return;
        }
    }
    for (int i = 0; i < face->num_charmaps; ++i) {
        const FT_CharMap map = face->charmaps[i];
        if ((map->platform_id == 3 && (map->encoding_id == 1 || map->encoding_id == 0)) ||
            (map->platform_id == 2 && map->encoding_id == 1) || map->platform_id == 0) {
            FT_Set_Charmap(face, map);
            return;
        }
    }
}
} // namespace

FreeTypeTextRasterizer::Font* FreeTypeTextRasterizer::fontFor(const std::string& path,
                                                              float pixelSize) {
    if (!freetype_ || path.empty())
        return nullptr;
    const PointSize size = pointSizeFor(pixelSize);
    auto key = std::make_pair(path, size.key64);
    if (auto it = fonts_.find(key); it != fonts_.end())
        return it->second.get();
    auto font = std::make_unique<Font>();
    font->library = freetype_;
    const char* failure = nullptr;
    if (FT_New_Face(freetype_, path.c_str(), 0, &font->face) != 0) {
        font->face = nullptr;
        failure = "not a font FreeType can read";
    } else if (!FT_IS_SCALABLE(font->face)) {
        failure = "not a scalable font";
    } else if (FT_Set_Char_Size(font->face, 0, FT_F26Dot6(size.points) * 64, size.dpi, size.dpi) !=
               0) {
        failure = "cannot be set to the size";
    }
    if (!failure) {
        FT_Face face = font->face;
        selectUnicodeMap(face);
        const FT_Fixed scale = face->size->metrics.y_scale;
        font->ascent = ceil26(FT_MulFix(face->ascender, scale));
        font->height = ceil26(FT_MulFix(face->ascender - face->descender, scale));
        font->lineSkip = ceil26(FT_MulFix(face->height, scale));
        font->shaper = hb_ft_font_create(face, nullptr);
        if (!font->shaper)
            failure = "no shaper for it";
        else
            hb_ft_font_set_load_flags(font->shaper, kLoadFlags);
    }
    if (failure) {
        // Once a file: every size of a bad file fails alike.
        if (unopenable_.insert(path).second)
            logf(LogLevel::Error, kTag, "cannot open the font %s: %s", path.c_str(), failure);
        font.reset();
    }
    Font* raw = font.get();
    fonts_.emplace(std::move(key), std::move(font));
    return raw;
}

bool FreeTypeTextRasterizer::getMetrics(const std::string& fontPath, float pixelSize,
                                        FontMetrics& out) {
    Font* font = fontFor(fontPath, pixelSize);
    if (!font)
        return false;
    out.height = float(font->height);
    out.lineSkip = float(font->lineSkip);
    out.ascent = float(font->ascent);
    return true;
}

float FreeTypeTextRasterizer::measureWidth(const std::string& fontPath, float pixelSize,
                                           std::string_view text) {
    Font* font = fontFor(fontPath, pixelSize);
    LineLayout line;
    if (!font || text.empty() || !font->layout(untilNul(text), 0, line))
        return 0;
    return float(line.width);
}

bool FreeTypeTextRasterizer::renderLine(const std::string& fontPath, float pixelSize,
                                        int outlinePixels, std::string_view text,
                                        CoverageImage& out) {
    out = CoverageImage{};
    Font* font = fontFor(fontPath, pixelSize);
    if (!font)
        return false;
    if (text.empty())
        return true;
    outlinePixels = std::max(0, outlinePixels);
    LineLayout line;
    // A line of no width (a NUL first, or only marks that take no room) has no image.
    if (!font->layout(untilNul(text), outlinePixels, line) || line.width == 0)
        return false;
    return font->render(line, outlinePixels, out);
}

bool FreeTypeTextRasterizer::renderGlyph(const std::string& fontPath, float pixelSize,
                                         int outlinePixels, char32_t codepoint,
                                         CoverageImage& out) {
    out = CoverageImage{};
    Font* font = fontFor(fontPath, pixelSize);
    if (!font)
        return false;
    outlinePixels = std::max(0, outlinePixels);
    // A glyph with no ink (a space) has nothing to render; an empty image is its picture.
    const GlyphBox* box = font->boxOf(FT_Get_Char_Index(font->face, FT_ULong(codepoint)));
    if (box && box->width <= 0 && outlinePixels <= 0)
        return true;
    std::string utf8;
    LineLayout line;
    if (!encodeCodepoint(codepoint, utf8) || !font->layout(untilNul(utf8), outlinePixels, line) ||
        line.width == 0)
        return true;
    if (!font->render(line, outlinePixels, out))
        out = CoverageImage{};
    return true;
}

bool FreeTypeTextRasterizer::shapeLine(const std::string& fontPath, float pixelSize,
                                       int outlinePixels, std::string_view text, ShapedLine& out) {
    out = ShapedLine{};
    Font* font = fontFor(fontPath, pixelSize);
    if (!font)
        return false;
    outlinePixels = std::max(0, outlinePixels);
    const std::string_view line = untilNul(text);
    LineLayout layout;
    if (!font->layout(line, outlinePixels, layout))
        return false;
    out.width = layout.width;
    out.height = std::max(layout.height, font->height);

    // A glyph goes at the whole pixel left of its pen position plus its left bearing, and the
    // line shifts right when a glyph reaches left of its start, as renderLine puts them.
    const std::vector<ShapedGlyph> glyphs = font->shape(line);
    const std::size_t count = glyphs.size();
    int pen = 0;
    int leftmost = 0;
    std::vector<int> left(count);
    out.glyphs.resize(count);
    for (std::size_t g = 0; g < count; ++g) {
        std::size_t at = glyphs[g].cluster;
        const std::size_t end = g + 1 < count ? glyphs[g + 1].cluster : line.size();
        const char32_t cp = decodeUtf8(line, at);
        const GlyphBox* box = nullptr;
        if (at != end || glyphs[g].yOffset != 0 || glyphs[g].yAdvance != 0 ||
            FT_Get_Char_Index(font->face, FT_ULong(cp)) != glyphs[g].index ||
            !(box = font->boxOf(glyphs[g].index))) {
            // Not one glyph per character (a ligature): the line is drawn whole.
            out.glyphs.assign(1, PlacedGlyph{});
            return true;
        }
        const int px = (pen + glyphs[g].xOffset) >> 6;
        pen += glyphs[g].xAdvance;
        left[g] = px + std::min(0, box->left);
        leftmost = std::min(leftmost, px + box->left);
        out.glyphs[g].codepoint = cp;
    }
    for (std::size_t g = 0; g < count; ++g)
        out.glyphs[g].x = left[g] - leftmost;
    return true;
}

} // namespace eng
