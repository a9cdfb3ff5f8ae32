// A TTF text label: font, size, colour, outline, shadow, wrap width and alignment.
#pragma once

#include "engine/label/TextLayout.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/BlendProtocol.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace eng {

class GlyphAtlas;

struct TTFConfig {
    std::string fontFilePath; // resolved through the search paths
    float fontSize = 12;      // design units

    TTFConfig() = default;
    TTFConfig(std::string path, float size) : fontFilePath(std::move(path)), fontSize(size) {}
};

// The content size is the text's size at its design font size (so layouts that use a label's
// width do not move with the window); the pixels are made at the window's pixel scale, so the
// text stays sharp at every window size. An outline adds its size on every side of the box; a
// shadow is drawn outside the box.
class Label : public Node, public BlendProtocol {
public:
    // An empty label with no font; give it one with setTTFConfig.
    static RefPtr<Label> create();
    // None when neither the font nor any fallback font can be found or opened. maxLineWidth
    // 0 = no wrapping.
    static RefPtr<Label> createWithTTF(const TTFConfig& config, const std::string& text,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       float maxLineWidth = 0);
    // Dimensions: a width > 0 wraps the text and fixes the box's width; a height > 0 fixes the
    // box's height, the text placed in it by the vertical alignment.
    static RefPtr<Label> createWithTTF(const std::string& text, const std::string& fontFilePath,
                                       float fontSize, const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);

    // A label whose font could not be had at all: it keeps the font's name and size, the text
    // and the box (measured by estimate), and draws nothing.
    static RefPtr<Label> createWithoutFont(const std::string& text, const TTFConfig& config,
                                           const Size& dimensions = Size::ZERO,
                                           TextHAlignment hAlignment = TextHAlignment::LEFT,
                                           TextVAlignment vAlignment = TextVAlignment::TOP);

    // The fonts, resolved like any font file and tried in order, that a label is drawn in when
    // its own font cannot be found or opened (a missing or damaged file). Each font that fails
    // is logged once, with what its labels use instead.
    static void setFallbackFonts(std::vector<std::string> fontFiles);

    bool init() override;
    // False (and the label unchanged) when neither the font nor a fallback can be found or
    // opened.
    bool setTTFConfig(const TTFConfig& config);
    const TTFConfig& getTTFConfig() const { return config_; }
    // The TTF size; the name the game's code knows it by.
    float getSystemFontSize() const { return config_.fontSize; }
    float getFontSize() const { return config_.fontSize; }
    void setSystemFontSize(float size);

    // Re-lays out the text at once (the content size follows) and redraws it at the next frame.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }

    // The fill colour of the glyphs; the node colour (setColor) tints the whole label.
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor_; }
    // outlineSize in design units; ≤ 0 switches the outline off.
    void enableOutline(const Color4B& color, int outlineSize = -1);
    // offset in design units (x right, y up); blur radius in design units.
    void enableShadow(const Color4B& color = Color4B::BLACK, const Size& offset = Size(2, -2),
                      int blurRadius = 0);
    void disableEffect();
    bool isOutlineEnabled() const { return outlineSize_ > 0; }
    float getOutlineSize() const { return outlineSize_; }
    bool isShadowEnabled() const { return shadowEnabled_; }

    void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions_; }
    void setWidth(float width) { setDimensions(width, dimensions_.height); }
    float getWidth() const { return dimensions_.width; }
    void setHeight(float height) { setDimensions(dimensions_.width, height); }
    float getHeight() const { return dimensions_.height; }
    // Wraps without fixing the box's width (it is the widest line's).
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return maxLineWidth_; }

    void setAlignment(TextHAlignment hAlignment);
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment a) { setAlignment(a, vAlign_); }
    void setVerticalAlignment(TextVAlignment a) { setAlignment(hAlign_, a); }
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }

    int getStringNumLines() const { return int(lines_.size()); }
    // Baseline to baseline, design units.
    float getLineHeight() const { return lineSkip_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    // Makes the glyph pictures of the text as it stands, at the window's scale, now rather than
    // at the first draw: labels made later in the same font, size and effects find them ready.
    void prepareGlyphs();
    // The same for another text in this label's font, size and effects (the digits a score
    // label will show), leaving the label as it is.
    void prepareGlyphs(const std::string& text);
    // Pixels per design unit the glyphs were last drawn at (0 before the first draw): the
    // window's scale, while the content size stays the same.
    float getRasterScale() const { return rasterScale_; }
    // Glyph pictures placed at the last draw, every layer (shadow, outline, fill) counted.
    std::size_t getGlyphQuadCount() const { return quads_.size(); }

public:
    Label() = default;

private:
    void relayout();
    // Places the glyphs at the given pixels-per-design-unit.
    void buildQuads(GlyphAtlas& atlas, float pixelScale);
    float wrapWidth() const;

    TTFConfig config_;
    std::string fontPath_; // resolved
    std::string text_;
    Color4B textColor_ = Color4B::WHITE;
    float outlineSize_ = 0;
    Color4B outlineColor_ = Color4B::BLACK;
    bool shadowEnabled_ = false;
    Color4B shadowColor_ = Color4B::BLACK;
    Size shadowOffset_;
    float shadowBlur_ = 0;
    Size dimensions_;
    float maxLineWidth_ = 0;
    TextHAlignment hAlign_ = TextHAlignment::LEFT;
    TextVAlignment vAlign_ = TextVAlignment::TOP;

    // Layout at the design size.
    std::vector<TextLine> lines_;
    float fontHeight_ = 0;
    float lineSkip_ = 0;

    // The glyph pictures in node space (a shadow can reach past the box), back to front.
    enum class Layer { Shadow, Outline, Fill };
    struct GlyphQuad {
        Layer layer;
        int page;
        Rect rect;
        UvRect uv;
    };
    std::vector<GlyphQuad> quads_;
    unsigned atlasGeneration_ = 0;
    float rasterScale_ = 0;
    bool dirty_ = true;
};

} // namespace eng
