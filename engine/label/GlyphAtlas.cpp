// Glyph pictures packed into pages on first use; pages reach their textures in dirty rectangles.
#include "engine/label/GlyphAtlas.h"

#include "engine/log/Log.h"
#include "engine/render/Renderer.h"

#include <algorithm>

namespace eng {
namespace {

constexpr const char* kTag = "Label";
// Empty pixels between the pictures on a page keep linear filtering from reading a neighbour.
constexpr int kGap = 2;
// A glyph's quads take one empty pixel on each side of its ink, so that a glyph drawn between
// pixels fades out at its edge as the whole line's picture did.
constexpr int kPad = 1;
// The pixels stored around a tile beyond what its quad shows: filtering reads half a pixel out.
constexpr int kBorder = 1;
// The largest tile a page takes.
constexpr int kTileSize = GlyphAtlas::kPageSize - 2 * kGap - 2 * kBorder;

// A separable box blur run twice (close enough to a soft shadow), over an image grown by the
// radius on every side.
CoverageImage blurred(const CoverageImage& in, int radius) {
    CoverageImage out;
    out.width = in.width + 2 * radius;
    out.height = in.height + 2 * radius;
    out.alpha.assign(std::size_t(out.width) * out.height, 0);
    for (int y = 0; y < in.height; ++y)
        std::copy_n(&in.alpha[std::size_t(y) * in.width], in.width,
                    &out.alpha[std::size_t(y + radius) * out.width + radius]);
    const int w = out.width, h = out.height, span = 2 * radius + 1;
    auto at = [&](const std::vector<std::uint8_t>& a, int x, int y) -> int {
        return (x < 0 || y < 0 || x >= w || y >= h) ? 0 : a[std::size_t(y) * w + x];
    };
    std::vector<std::uint8_t> tmp(out.alpha.size());
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < h; ++y) {
            int sum = 0;
            for (int x = -radius; x <= radius; ++x)
                sum += at(out.alpha, x, y);
            for (int x = 0; x < w; ++x) {
                tmp[std::size_t(y) * w + x] = std::uint8_t(sum / span);
                sum += at(out.alpha, x + radius + 1, y) - at(out.alpha, x - radius, y);
            }
        }
        for (int x = 0; x < w; ++x) {
            int sum = 0;
            for (int y = -radius; y <= radius; ++y)
                sum += at(tmp, x, y);
            for (int y = 0; y < h; ++y) {
                out.alpha[std::size_t(y) * w + x] = std::uint8_t(sum / span);
                sum += at(tmp, x, y + radius + 1) - at(tmp, x, y - radius);
            }
        }
    }
    return out;
}

} // namespace

GlyphAtlas::Face* GlyphAtlas::getFace(const FaceKey& key, float pixelSize) {
    auto& face = faces_[key];
    if (!face) {
        face = std::make_unique<Face>();
        face->key = key;
        face->pixelSize = pixelSize;
    }
    return face.get();
}

const GlyphAtlas::Entry& GlyphAtlas::getGlyph(TextRasterizer& rasterizer, Face& face,
                                              char32_t codepoint, std::string_view line) {
    if (codepoint != 0) {
        if (auto it = face.glyphs.find(codepoint); it != face.glyphs.end())
            return it->second;
    } else if (auto it = face.lines.find(std::string(line)); it != face.lines.end()) {
        return it->second;
    }
    CoverageImage image;
    const FaceKey& k = face.key;
    if (codepoint != 0)
        rasterizer.renderGlyph(k.fontPath, face.pixelSize, k.outlinePixels, codepoint, image);
    else
        rasterizer.renderLine(k.fontPath, face.pixelSize, k.outlinePixels, line, image);
    if (k.blurPixels > 0 && image.width > 0)
        image = blurred(image, k.blurPixels);
    Entry entry = add(image);
    if (k.blurPixels > 0) {
        for (Tile& tile : entry.tiles) {
            tile.x -= k.blurPixels;
            tile.y -= k.blurPixels;
        }
        entry.imageWidth -= 2 * k.blurPixels;
    }
    ++glyphCount_;
    if (codepoint != 0)
        return face.glyphs[codepoint] = entry;
    return face.lines[std::string(line)] = entry;
}

GlyphAtlas::Entry GlyphAtlas::add(const CoverageImage& image) {
    Entry entry;
    entry.imageWidth = image.width;
    // Only the ink is kept: glyph images are a whole line high.
    int x0 = image.width, y0 = image.height, x1 = -1, y1 = -1;
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = &image.alpha[std::size_t(y) * image.width];
        for (int x = 0; x < image.width; ++x) {
            if (row[x]) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < 0)
        return entry;
    // What the quads show: the ink and its empty rim.
    const int left = x0 - kPad, top = y0 - kPad;
    const int w = x1 - x0 + 1 + 2 * kPad, h = y1 - y0 + 1 + 2 * kPad;
    auto coverage = [&](int x, int y) -> std::uint8_t {
        return (x < 0 || y < 0 || x >= image.width || y >= image.height)
                   ? 0
                   : image.alpha[std::size_t(y) * image.width + x];
    };
    for (int ty = 0; ty < h; ty += kTileSize) {
        for (int tx = 0; tx < w; tx += kTileSize) {
            const int tw = std::min(kTileSize, w - tx), th = std::min(kTileSize, h - ty);
            // Each tile is stored with a border of the pixels around it (its neighbour's, where
            // the picture goes on), so that filtering at a seam reads what it would read in the
            // picture whole: a cut picture drawn scaled shows no line where it was cut.
            int page = 0, px = 0, py = 0;
            if (!place(tw + 2 * kBorder, th + 2 * kBorder, page, px, py)) {
                logf(LogLevel::Error, kTag, "a %dx%d tile does not fit an empty glyph page", tw,
                     th);
                entry.tiles.clear();
                return entry;
            }
            Page& p = *pages_[std::size_t(page)];
            for (int y = -kBorder; y < th + kBorder; ++y) {
                std::uint8_t* dst =
                    &p.rgba[(std::size_t(py + kBorder + y) * kPageSize + px + kBorder) * 4];
                for (int x = -kBorder; x < tw + kBorder; ++x)
                    dst[x * 4 + 3] = coverage(left + tx + x, top + ty + y);
            }
            p.dirtyX0 = std::min(p.dirtyX0, px);
            p.dirtyY0 = std::min(p.dirtyY0, py);
            p.dirtyX1 = std::max(p.dirtyX1, px + tw + 2 * kBorder);
            p.dirtyY1 = std::max(p.dirtyY1, py + th + 2 * kBorder);
            const float s = 1.0f / kPageSize;
            const int ux = px + kBorder, uy = py + kBorder;
            entry.tiles.push_back(
                {page, left + tx, top + ty, tw, th,
                 UvRect{float(ux) * s, float(uy) * s, float(ux + tw) * s, float(uy + th) * s}});
        }
    }
    return entry;
}

bool GlyphAtlas::place(int w, int h, int& page, int& x, int& y) {
    if (w + 2 * kGap > kPageSize || h + 2 * kGap > kPageSize)
        return false;
    auto fits = [&](Page& p) {
        if (p.cursorX + w + 2 * kGap > kPageSize) {
            // The next shelf.
            p.shelfY += p.shelfHeight;
            p.shelfHeight = 0;
            p.cursorX = 0;
        }
        if (p.shelfY + h + 2 * kGap > kPageSize)
            return false;
        x = p.cursorX + kGap;
        y = p.shelfY + kGap;
        p.cursorX += w + kGap;
        p.shelfHeight = std::max(p.shelfHeight, h + kGap);
        return true;
    };
    if (!pages_.empty() && fits(*pages_.back())) {
        page = int(pages_.size()) - 1;
        return true;
    }
    auto p = std::make_unique<Page>();
    p->rgba.assign(std::size_t(kPageSize) * kPageSize * 4, 0);
    for (std::size_t i = 0; i < p->rgba.size(); i += 4)
        p->rgba[i] = p->rgba[i + 1] = p->rgba[i + 2] = 255;
    pages_.push_back(std::move(p));
    page = int(pages_.size()) - 1;
    return fits(*pages_.back());
}

Texture2D* GlyphAtlas::getPageTexture(Renderer& renderer, int page) {
    if (page < 0 || page >= int(pages_.size()))
        return nullptr;
    Page& p = *pages_[std::size_t(page)];
    const bool dirty = p.dirtyX1 > p.dirtyX0;
    if (p.texture && dirty) {
        const std::uint8_t* at = &p.rgba[(std::size_t(p.dirtyY0) * kPageSize + p.dirtyX0) * 4];
        if (!renderer.updateTexture(p.texture.get(), p.dirtyX0, p.dirtyY0, p.dirtyX1 - p.dirtyX0,
                                    p.dirtyY1 - p.dirtyY0, at, kPageSize * 4))
            p.texture = nullptr; // made again whole below
    }
    if (!p.texture)
        p.texture = renderer.createTextureFromRGBA(kPageSize, kPageSize, p.rgba.data());
    p.dirtyX0 = p.dirtyY0 = kPageSize;
    p.dirtyX1 = p.dirtyY1 = 0;
    return p.texture.get();
}

void GlyphAtlas::trimIfFull() {
    if (int(pages_.size()) > kMaxPages)
        clear();
}

void GlyphAtlas::clear() {
    faces_.clear();
    pages_.clear();
    glyphCount_ = 0;
    ++generation_;
}

} // namespace eng
