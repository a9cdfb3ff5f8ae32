// The small interface through which labels turn text into pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// A coverage image: one byte (0..255) per pixel, rows from the top.
struct CoverageImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;
};

// A glyph image's left edge in a line image, in pixels.
struct PlacedGlyph {
    char32_t codepoint = 0; // 0: the whole line
    int x = 0;
};

// A line as renderLine would make it, glyph by glyph.
struct ShapedLine {
    int width = 0;
    int height = 0;
    std::vector<PlacedGlyph> glyphs;
};

// Sizes of a font at one pixel size.
struct FontMetrics {
    float height = 0;   // of one line of glyphs, ascent to descent
    float lineSkip = 0; // from one baseline to the next
    float ascent = 0;
};

class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;

    // False when the font file cannot be opened.
    virtual bool getMetrics(const std::string& fontPath, float pixelSize, FontMetrics& out) = 0;
    // The advance width of one line of UTF-8 text.
    virtual float measureWidth(const std::string& fontPath, float pixelSize,
                               std::string_view text) = 0;
    // One line of text as coverage. With an outline the glyphs are thickened by that many
    // pixels on every side, so the image is 2 × outline larger both ways.
    virtual bool renderLine(const std::string& fontPath, float pixelSize, int outlinePixels,
                            std::string_view text, CoverageImage& out) = 0;

    // Where each glyph of a line goes, so that glyphs rendered once (renderGlyph) and put side
    // by side give the same pixels as renderLine. A piece whose codepoint is 0 stands for the
    // whole line: the shaper did not map its characters one to one onto glyphs (a ligature),
    // and the line is drawn as renderLine makes it. False when nothing can be placed; the
    // default places nothing, so labels draw every line whole.
    virtual bool shapeLine(const std::string& fontPath, float pixelSize, int outlinePixels,
                           std::string_view text, ShapedLine& out);
    // One character as renderLine would draw it alone.
    virtual bool renderGlyph(const std::string& fontPath, float pixelSize, int outlinePixels,
                             char32_t codepoint, CoverageImage& out);

    // The rasteriser labels use. Until one is set, the engine's own (FreeType and HarfBuzz) is
    // made on first use; setting none goes back to that.
    static void setInstance(std::unique_ptr<TextRasterizer> rasterizer);
    static TextRasterizer* getInstance();
};

// The engine's own rasteriser (FreeTypeTextRasterizer); null when FreeType cannot start.
std::unique_ptr<TextRasterizer> createDefaultTextRasterizer();

} // namespace eng
