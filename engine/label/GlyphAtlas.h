// Glyph pictures made once per font, pixel size and outline, packed into shared textures, so a
// label that changes only places quads.
#pragma once

#include "engine/base/Ref.h"
#include "engine/label/TextRasterizer.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/Texture2D.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace eng {

class Renderer;

class GlyphAtlas {
public:
    // One rectangle of a glyph's ink in one page: where it sits in the glyph's own image
    // (pixels, rows from the top) and on the page.
    struct Tile {
        int page = 0;
        int x = 0, y = 0;          // offset in the glyph's image
        int width = 0, height = 0; // of the rectangle
        UvRect uv;
    };
    // A glyph's picture: its ink in tiles, rows from the top, left to right, so that the first
    // holds its top left corner. Ink no larger than a page is one tile; a larger picture (a
    // whole line, a glyph at a huge size) is cut into as many as it takes. No tiles: no ink.
    struct Entry {
        std::vector<Tile> tiles;
        int imageWidth = 0; // of the glyph's whole image
    };

    // One face at one pixel size with one outline (0: the plain glyphs) and one blur.
    struct FaceKey {
        std::string fontPath;
        int pixelSize64 = 0;
        int outlinePixels = 0;
        int blurPixels = 0;
        // Spelled out: the web toolchain's standard library has no three-way string comparison.
        bool operator<(const FaceKey& other) const {
            return std::tie(fontPath, pixelSize64, outlinePixels, blurPixels) <
                   std::tie(other.fontPath, other.pixelSize64, other.outlinePixels,
                            other.blurPixels);
        }
        bool operator==(const FaceKey& other) const = default;
    };

    static constexpr int kPageSize = 512;
    // Past this many pages the atlas starts again empty at the next frame (labels notice by the
    // generation): bounds the memory a stream of never-repeating whole-line pictures could take.
    static constexpr int kMaxPages = 8;

    // The glyphs made so far of one face; the pointer stays good until the atlas is emptied.
    struct Face {
        FaceKey key;
        float pixelSize = 0;
        std::unordered_map<char32_t, Entry> glyphs;
        std::unordered_map<std::string, Entry> lines; // lines drawn whole
    };
    Face* getFace(const FaceKey& key, float pixelSize);

    // The glyph for a codepoint; codepoint 0 asks for `line` rendered whole. Made on first use.
    const Entry& getGlyph(TextRasterizer& rasterizer, Face& face, char32_t codepoint,
                          std::string_view line);
    // The page's texture with every glyph added so far on it; call before drawing from it.
    Texture2D* getPageTexture(Renderer& renderer, int page);
    // Changes whenever the atlas is emptied: entries taken before then are stale.
    unsigned getGeneration() const { return generation_; }
    std::size_t getPageCount() const { return pages_.size(); }
    std::size_t getGlyphCount() const { return glyphCount_; }
    // Between frames, while no batch holds a page: starts again empty when past kMaxPages.
    void trimIfFull();
    // Drops every page (the renderer that made their textures is going).
    void clear();

private:
    struct Page {
        std::vector<std::uint8_t> rgba; // white, the coverage in alpha
        RefPtr<Texture2D> texture;
        // Shelf packing: rows of glyphs, the current row's top and height, the next free x.
        int shelfY = 0, shelfHeight = 0, cursorX = 0;
        // What changed since the texture was last brought up to date.
        int dirtyX0 = kPageSize, dirtyY0 = kPageSize, dirtyX1 = 0, dirtyY1 = 0;
    };

    bool place(int w, int h, int& page, int& x, int& y);
    Entry add(const CoverageImage& image);

    std::map<FaceKey, std::unique_ptr<Face>> faces_;
    std::size_t glyphCount_ = 0;
    std::vector<std::unique_ptr<Page>> pages_;
    unsigned generation_ = 1;
};

} // namespace eng
