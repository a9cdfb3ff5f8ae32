// A label drawn from a bitmap font (.fnt text file and its page images), scaled to a size.
#pragma once

#include "engine/label/BMFontFile.h"
#include "engine/label/TextLayout.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/BlendProtocol.h"
#include "engine/scene/Node.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

class LabelBMFont : public Node, public BlendProtocol {
public:
    static RefPtr<LabelBMFont> create();
    // The .fnt name goes through the search paths, its pages are read from the same folder.
    // width > 0 wraps lines at that width (design units, at the label's size). None when the
    // font or one of its pages cannot be read.
    static RefPtr<LabelBMFont> create(const std::string& text, const std::string& fntFile,
                                      TextHAlignment alignment = TextHAlignment::LEFT,
                                      float width = 0);

    // The page pictures a font file names (full paths), to have them loaded ahead of use;
    // empty when the file cannot be read.
    static std::vector<std::string> getPagePaths(const std::string& fntFile);

    bool init() override;
    bool setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return fntFile_; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // The size the glyphs are drawn at, in design units: the font is scaled from the size it
    // was made at. 0 draws it at that size.
    void setBMFontSize(float size);
    float getBMFontSize() const;
    void setAlignment(TextHAlignment alignment);
    TextHAlignment getAlignment() const { return alignment_; }
    void setWidth(float width);
    float getWidth() const { return width_; }
    int getStringNumLines() const { return lineCount_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

public:
    LabelBMFont() = default;

    struct Font; // a parsed font and its page textures, shared by labels of the same file

private:
    void relayout();
    float glyphScale() const;

    struct Quad {
        int page;
        Rect rect; // node space
        UvRect uv;
    };

    std::shared_ptr<const Font> font_;
    std::string fntFile_;
    std::string text_;
    float fontSize_ = 0;
    float width_ = 0;
    TextHAlignment alignment_ = TextHAlignment::LEFT;
    std::vector<Quad> quads_;
    int lineCount_ = 0;
};

} // namespace eng
