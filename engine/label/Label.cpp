// TTF labels: layout at the design size, glyph quads at the window's scale, effects as layers.
#include "engine/label/Label.h"

#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/files/FileUtils.h"
#include "engine/label/GlyphAtlas.h"
#include "engine/label/TextRasterizer.h"
#include "engine/log/Log.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <set>

namespace eng {
namespace {

// Lays a label's text out in lines at its design font size, turns the lines into glyph quads at
// the window's pixel scale, and draws the quads from the atlas's pages. A change that can alter
// the text's measure runs relayout at once, which sets the lines and content size and marks the
// quads out of date; a change of fill colour, shadow or alignment only marks them. draw rebuilds
// marked quads through buildQuads, as it does when the scale has changed or the atlas has been
// emptied, and otherwise reuses them. While fontPath_ is empty, sizes are estimated and no quads
// are made.
constexpr const char* kTag = "Label";

// Without any rasteriser (a build with no text backend) sizes are estimated so layouts still
// come out sensibly; nothing is drawn.
constexpr float kEstimatedAdvance = 0.55f;
constexpr float kEstimatedHeight = 1.2f;

// decodeUtf8 moves pos past what it reads, so the loop itself only counts; a two-byte character
// counts once.
std::size_t countCodePoints(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t pos = 0; pos < s.size(); ++n)
        decodeUtf8(s, pos);
    return n;
}

// State shared by all labels; both containers are read and written under the mutex.
struct FontFallbacks {
    std::mutex mutex;
    std::vector<std::string> fontFiles;
    std::set<std::string> reported; // fonts already logged as failing
};

// A function-local static is built on first use, once even with several threads, so it is ready
// however early it is asked for.
FontFallbacks& fallbacks() {
    static FontFallbacks state;
    return state;
}

// Reading the metrics is the test of whether the font opens. Without a rasteriser a non-empty path
// passes, so labels can still be made and sized by estimate.
bool canOpen(const std::string& path, float size) {
    if (path.empty())
        return false;
    TextRasterizer* r = TextRasterizer::getInstance();
    FontMetrics m;
    return !r || r->getMetrics(path, size, m);
}

// The file a label in the font is drawn with: the font itself, else the first fallback that
// opens, else none.
std::string resolveFont(const std::string& fontFile, float size) {
    FileUtils* files = FileUtils::getInstance();
    const std::string own = files->fullPathForFilename(fontFile);
    if (canOpen(own, size))
        return own;
    // The list is copied so that the lock is not held while files are looked up and opened.
    std::vector<std::string> candidates;
    {
        std::lock_guard lock(fallbacks().mutex);
        candidates = fallbacks().fontFiles;
    }
    std::string used;
    std::string usedName;
    for (const std::string& candidate : candidates) {
        const std::string path = files->fullPathForFilename(candidate);
        // A fallback that resolves to the label's own file is skipped, since that file has just
        // failed.
        if (path != own && canOpen(path, size)) {
            used = path;
            usedName = candidate;
            break;
        }
    }
    std::lock_guard lock(fallbacks().mutex);
    // insert reports true only for a name not yet in the set, so many labels in one bad font log
    // it once. The key is the name asked for, not the resolved path.
    if (fallbacks().reported.insert(fontFile).second) {
        const char* problem = own.empty() ? "no search folder has" : "cannot open";
        if (used.empty())
            logf(LogLevel::Error, kTag, "%s the font %s; its labels draw nothing", problem,
                 fontFile.c_str());
        else
            logf(LogLevel::Error, kTag, "%s the font %s; its labels use %s", problem,
                 fontFile.c_str(), usedName.c_str());
    }
    return used;
}

} // namespace

// Forgetting the reported fonts lets a font that still fails be logged again with its new
// substitute. Labels already made keep the file they resolved to until their font or size is set
// again.
void Label::setFallbackFonts(std::vector<std::string> fontFiles) {
    std::lock_guard lock(fallbacks().mutex);
    fallbacks().fontFiles = std::move(fontFiles);
    fallbacks().reported.clear();
}

RefPtr<Label> Label::createWithoutFont(const std::string& text, const TTFConfig& config,
                                       const Size& dimensions, TextHAlignment hAlignment,
                                       TextVAlignment vAlignment) {
    // The members are written directly, so one relayout at the end serves them all. fontPath_
    // stays empty, which makes relayout estimate and buildQuads stop early.
    auto label = create();
    label->config_ = config;
    label->dimensions_ = dimensions;
    label->hAlign_ = hAlignment;
    label->vAlign_ = vAlignment;
    label->text_ = text;
    label->relayout();
    return label;
}

RefPtr<Label> Label::create() {
    return createAndInit<Label>();
}

RefPtr<Label> Label::createWithTTF(const TTFConfig& config, const std::string& text,
                                   TextHAlignment hAlignment, float maxLineWidth) {
    auto label = create();
    if (!label->setTTFConfig(config))
        return nullptr;
    label->hAlign_ = hAlignment;
    label->maxLineWidth_ = maxLineWidth;
    label->setString(text);
    return label;
}

RefPtr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFilePath,
                                   float fontSize, const Size& dimensions,
                                   TextHAlignment hAlignment, TextVAlignment vAlignment) {
    auto label = create();
    if (!label->setTTFConfig(TTFConfig(fontFilePath, fontSize)))
        return nullptr;
    label->dimensions_ = dimensions;
    label->hAlign_ = hAlignment;
    label->vAlign_ = vAlignment;
    label->setString(text);
    return label;
}

bool Label::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

// The font is resolved before any member is written, so a failure leaves the label as it was.
// config_ keeps the name asked for while fontPath_ may hold a fallback's file.
bool Label::setTTFConfig(const TTFConfig& config) {
    std::string path = resolveFont(config.fontFilePath, config.fontSize);
    if (path.empty())
        return false;
    config_ = config;
    fontPath_ = std::move(path);
    relayout();
    return true;
}

void Label::setSystemFontSize(float size) {
    if (size <= 0 || size == config_.fontSize)
        return;
    // This resolves the font again from the name asked for, so a label without a font gains one if
    // it can now be opened. If it fails, a label that already has a font keeps its old size.
    if (!setTTFConfig(TTFConfig(config_.fontFilePath, size)) && fontPath_.empty()) {
        // A label without a font still keeps its box the size of its text.
        config_.fontSize = size;
        relayout();
    }
}

void Label::setString(const std::string& text) {
    // The test on lines_ lets an empty string through on a label never laid out, whose text_ is
    // empty too.
    if (text == text_ && !lines_.empty())
        return;
    text_ = text;
    relayout();
}

void Label::setTextColor(const Color4B& color) {
    if (color == textColor_)
        return;
    textColor_ = color;
    dirty_ = true;
}

// The outline widens the box and narrows the wrap width, hence the full relayout. The colour is
// stored even when the size switches the outline off.
void Label::enableOutline(const Color4B& color, int outlineSize) {
    outlineColor_ = color;
    outlineSize_ = outlineSize > 0 ? float(outlineSize) : 0;
    relayout();
}

void Label::enableShadow(const Color4B& color, const Size& offset, int blurRadius) {
    shadowEnabled_ = true;
    shadowColor_ = color;
    shadowOffset_ = offset;
    shadowBlur_ = float(std::max(0, blurRadius));
    // The shadow takes no part in the content size or the wrapping, so only the quads need
    // rebuilding.
    dirty_ = true;
}

void Label::disableEffect() {
    shadowEnabled_ = false;
    outlineSize_ = 0;
    relayout();
}

void Label::setDimensions(float width, float height) {
    // Zero leaves that side to the text, and negative sizes are treated the same way.
    dimensions_ = Size(std::max(0.f, width), std::max(0.f, height));
    relayout();
}

void Label::setMaxLineWidth(float width) {
    maxLineWidth_ = std::max(0.f, width);
    relayout();
}

void Label::setAlignment(TextHAlignment hAlignment) {
    setAlignment(hAlignment, vAlign_);
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    hAlign_ = hAlignment;
    vAlign_ = vAlignment;
    dirty_ = true;
}

// A fixed width wins over maxLineWidth_ and must hold the outline on both sides: width 100 with
// outline 3 wraps at 94. The floor of 1 keeps a very narrow box from reaching 0, which means no
// wrapping.
float Label::wrapWidth() const {
    if (dimensions_.width > 0)
        return std::max(1.f, dimensions_.width - 2 * outlineSize_);
    return maxLineWidth_;
}

void Label::relayout() {
    const float size = config_.fontSize;
    TextRasterizer* r = fontPath_.empty() ? nullptr : TextRasterizer::getInstance();
    FontMetrics m;
    if (r && r->getMetrics(fontPath_, size, m)) {
        fontHeight_ = m.height;
        lineSkip_ = m.lineSkip;
        lines_ = breakTextIntoLines(text_, wrapWidth(), [&](std::string_view s) {
            return r->measureWidth(fontPath_, size, s);
        });
    } else {
        fontHeight_ = lineSkip_ = size * kEstimatedHeight;
        lines_ = breakTextIntoLines(text_, wrapWidth(), [&](std::string_view s) {
            return float(countCodePoints(s)) * size * kEstimatedAdvance;
        });
    }
    float textWidth = 0;
    for (const auto& line : lines_)
        textWidth = std::max(textWidth, line.width);
    // The last line adds its full height, the others their skip: three lines of height 24 and skip
    // 28 give 24 + 2 * 28 = 80. The count is unsigned, so the subtraction relies on there being at
    // least one line.
    const float textHeight = fontHeight_ + float(lines_.size() - 1) * lineSkip_;
    setContentSize(
        Size(dimensions_.width > 0 ? dimensions_.width : textWidth + 2 * outlineSize_,
             dimensions_.height > 0 ? dimensions_.height : textHeight + 2 * outlineSize_));
    dirty_ = true;
}

void Label::buildQuads(GlyphAtlas& atlas, float s) {
    quads_.clear();
    // The scale, flag and generation are recorded before the early returns, so a label with
    // nothing to show is not rebuilt at each draw.
    rasterScale_ = s;
    dirty_ = false;
    atlasGeneration_ = atlas.getGeneration();
    TextRasterizer* r = TextRasterizer::getInstance();
    const Size box = getContentSize();
    if (!r || fontPath_.empty() || text_.empty() || box.width <= 0 || box.height <= 0)
        return;

    const float pixelSize = config_.fontSize * s;
    FontMetrics m;
    if (!r->getMetrics(fontPath_, pixelSize, m))
        return;
    // An enabled outline never rounds away: size 1 at scale 0.4 rounds to 0 and is raised to one
    // pixel.
    const int o = outlineSize_ > 0 ? std::max(1, int(std::lround(outlineSize_ * s))) : 0;
    int sx = 0, sy = 0, blur = 0;
    if (shadowEnabled_) {
        // The shadow's offset is in design units with y up; in pixels y runs down.
        sx = int(std::lround(shadowOffset_.width * s));
        sy = int(std::lround(-shadowOffset_.height * s));
        blur = int(std::lround(shadowBlur_ * s));
    }
    // A whole number of 64ths of a pixel makes a stable key, so sizes differing only by float
    // error share a face: 12 at scale 1.5 is 18 pixels, or 1152.
    const int size64 = int(std::lround(pixelSize * 64));
    GlyphAtlas::Face* fill = atlas.getFace({fontPath_, size64, 0, 0}, pixelSize);
    GlyphAtlas::Face* thick = o > 0 ? atlas.getFace({fontPath_, size64, o, 0}, pixelSize) : nullptr;
    // Without blur the shadow uses the same pictures as the text, since colour comes from the
    // vertices and not from the atlas.
    GlyphAtlas::Face* fillShadow =
        blur > 0 ? atlas.getFace({fontPath_, size64, 0, blur}, pixelSize) : fill;
    GlyphAtlas::Face* thickShadow =
        o > 0 && blur > 0 ? atlas.getFace({fontPath_, size64, o, blur}, pixelSize) : thick;

    // Each line glyph by glyph, as the rasteriser places them; a line it cannot place so is
    // one piece, the whole line.
    struct LinePieces {
        ShapedLine fill, thick;
        int width = 0; // of the plain line's image
    };
    std::vector<LinePieces> shaped(lines_.size());
    int widest = 0;
    auto shape = [&](const std::string& text, int outline, ShapedLine& out,
                     GlyphAtlas::Face* face) {
        // When shaping fails, a single piece stands for the line. Codepoint 0 makes getGlyph draw
        // the whole text as one picture, whose image gives the width.
        if (!r->shapeLine(fontPath_, pixelSize, outline, text, out)) {
            out.glyphs.assign(1, PlacedGlyph{});
            out.width = atlas.getGlyph(*r, *face, 0, text).imageWidth;
        }
    };
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].text.empty())
            continue;
        shape(lines_[i].text, 0, shaped[i].fill, fill);
        if (o > 0)
            shape(lines_[i].text, o, shaped[i].thick, thick);
        shaped[i].width = shaped[i].fill.width;
        // For a whole-line piece the width of the picture itself counts, as that is what will be
        // placed.
        for (const PlacedGlyph& g : shaped[i].fill.glyphs) {
            if (g.codepoint == 0)
                shaped[i].width = atlas.getGlyph(*r, *fill, 0, lines_[i].text).imageWidth;
        }
        widest = std::max(widest, shaped[i].width + 2 * o);
    }
    const float blockH = m.height + float(lines_.size() - 1) * m.lineSkip + 2.f * o;

    // The box in pixels. Hinting can make text at the pixel size a little larger than the
    // design size times the scale; the box then grows to hold it and its pixels are drawn into
    // the design box, so nothing is cut off and the label keeps its size. A fixed height is
    // kept.
    int boxW = int(std::ceil(box.width * s - 1e-3f));
    // The small slack keeps float error from adding a pixel: a product of 120.00001 stays 120
    // instead of becoming 121.
    int boxH = int(std::ceil(box.height * s - 1e-3f));
    // For example, a box 100 wide at scale 1.5 has 150 pixels; if the widest line needs 153, boxW
    // becomes 153 and kx 1.53.
    boxW = std::max(boxW, widest);
    if (dimensions_.height <= 0)
        boxH = std::max(boxH, int(std::ceil(blockH)));
    // Pixels per design unit: the window's scale, or a little more where the box had to grow.
    const float kx = float(boxW) / box.width, ky = float(boxH) / box.height;

    // Adds one layer of one line, with x0 and y0 the line's corner in box pixels. The text matters
    // only to a piece with codepoint 0.
    auto addPieces = [&](Layer layer, GlyphAtlas::Face* face, const ShapedLine& line,
                         const std::string& text, int x0, int y0) {
        for (const PlacedGlyph& g : line.glyphs) {
            const GlyphAtlas::Entry& e = atlas.getGlyph(*r, *face, g.codepoint, text);
            // A glyph without ink, such as a space, has no tiles, and front() below needs one.
            if (e.tiles.empty())
                continue;
            // Pixels from the box's top left, rows down; node space has y up. Where the box
            // grew, glyphs move closer together to fit the design box, but each keeps whole
            // pixels at the window's scale, so none is squeezed or falls between pixels. A
            // line drawn whole has no glyphs to move: it is squeezed into the design box
            // instead, to the width its glyphs would have taken.
            const GlyphAtlas::Tile& first = e.tiles.front();
            // With scale 1.5 and kx 1.53, pixel 102 moves to 102 * 1.5 / 1.53 = 100, which is
            // 66.67 design units and lands on a whole window pixel.
            const float left = std::round(float(x0 + g.x + first.x) * s / kx) / s;
            const float top = std::round(float(y0 + first.y) * s / ky) / s;
            // At kx 1.53 a whole line of 153 pixels comes out 100 units wide, exactly the design
            // box.
            const float across = g.codepoint == 0 ? 1 / kx : 1 / s;
            // Only the first tile's corner is rounded; the others are offset from it, so the
            // pieces of a cut picture still meet.
            for (const GlyphAtlas::Tile& t : e.tiles) {
                const float x = left + float(t.x - first.x) * across;
                const float y = top + float(t.y - first.y) / s;
                const float w = float(t.width) * across, h = float(t.height) / s;
                // The rectangle starts at its bottom edge with y up: in a box 40 high, a tile 5
                // from the top and 12 high starts at 23.
                quads_.push_back({layer, t.page, Rect(x, box.height - y - h, w, h), t.uv});
            }
        }
    };
    // Text taller than a fixed box gives a negative offset: 80 pixels in a box of 60 starts at -10
    // when centred, running over equally at both ends.
    float top = 0;
    if (vAlign_ == TextVAlignment::CENTER)
        top = (float(boxH) - blockH) / 2;
    else if (vAlign_ == TextVAlignment::BOTTOM)
        top = float(boxH) - blockH;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        // A blank line makes no quads but still takes its height, because the rows are placed by
        // index.
        if (lines_[i].text.empty() || shaped[i].width <= 0)
            continue;
        // The outline counts in the width even for the fill, so both layers share one aligned
        // corner.
        const int lineW = shaped[i].width + 2 * o;
        float x = 0;
        if (hAlign_ == TextHAlignment::CENTER)
            x = (float(boxW) - lineW) / 2;
        else if (hAlign_ == TextHAlignment::RIGHT)
            x = float(boxW - lineW);
        const int px = int(std::lround(x));
        // Each line's exact position is rounded on its own, so errors do not add up: a skip of
        // 20.4 puts lines at 0, 20, 41 and 61.
        const int py = int(std::lround(top + float(i) * m.lineSkip));
        const std::string& text = lines_[i].text;
        if (shadowEnabled_) {
            // The shadow is the outlined text's silhouette; the outline holds the glyphs.
            if (o > 0)
                addPieces(Layer::Shadow, thickShadow, shaped[i].thick, text, px + sx, py + sy);
            else
                addPieces(Layer::Shadow, fillShadow, shaped[i].fill, text, px + sx, py + sy);
        }
        if (o > 0)
            addPieces(Layer::Outline, thick, shaped[i].thick, text, px, py);
        // px and py are the outlined picture's corner, so the plain glyphs go in by the outline's
        // thickness on both axes.
        addPieces(Layer::Fill, fill, shaped[i].fill, text, px + o, py + o);
    }
    // The layers are drawn back to front: every shadow, then every outline, then the glyphs.
    std::stable_sort(quads_.begin(), quads_.end(),
                     [](const GlyphQuad& a, const GlyphQuad& b) { return a.layer < b.layer; });
}

// The quads are kept as well as the pictures, so the next draw reuses them if its scale matches.
// Without a view or renderer nothing happens.
void Label::prepareGlyphs() {
    Director* director = Director::getInstance();
    GLView* view = director->getOpenGLView();
    if (!view || !director->getRenderer())
        return;
    const float s = view->getScaleX();
    buildQuads(*director->getGlyphAtlas(), s > 0 ? s : 1);
}

void Label::prepareGlyphs(const std::string& text) {
    RefPtr<Label> other = create();
    // A temporary label takes the font and the effects that pick atlas faces. Colours are not
    // copied because they are applied at draw time, and the pictures stay in the atlas when the
    // label goes.
    other->config_ = config_;
    other->fontPath_ = fontPath_;
    other->outlineSize_ = outlineSize_;
    other->shadowEnabled_ = shadowEnabled_;
    other->shadowOffset_ = shadowOffset_;
    other->shadowBlur_ = shadowBlur_;
    other->text_ = text;
    other->relayout();
    other->prepareGlyphs();
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (getDisplayedOpacity() == 0 || text_.empty())
        return;
    Director* director = Director::getInstance();
    GlyphAtlas* atlas = director->getGlyphAtlas();
    float s = renderer.getViewTransform().scaleX;
    if (s <= 0)
        s = 1;
    // Any difference in scale rebuilds, which keeps glyphs on whole pixels. After the atlas is
    // emptied the stored pages and texture coordinates no longer hold.
    if (dirty_ || s != rasterScale_ || atlasGeneration_ != atlas->getGeneration())
        buildQuads(*atlas, s);
    if (quads_.empty())
        return;

    const Color3B tint = getDisplayedColor();
    const int opacity = getDisplayedOpacity();
    // Adding 127 before dividing by 255 rounds the product, so a white tint at full opacity leaves
    // each channel exactly as it was.
    auto layerColor = [&](const Color4B& c) {
        return Color4B(
            std::uint8_t((c.r * tint.r + 127) / 255), std::uint8_t((c.g * tint.g + 127) / 255),
            std::uint8_t((c.b * tint.b + 127) / 255), std::uint8_t((c.a * opacity + 127) / 255));
    };
    // Indexed by the layer's number, so the order must match the Layer enum.
    const Color4B colors[3] = {layerColor(shadowColor_), layerColor(outlineColor_),
                               layerColor(textColor_)};
    // The buffers keep their capacity between draws, one pair for each thread, and are refilled
    // for each run.
    static thread_local std::vector<Vertex> vertices;
    static thread_local std::vector<std::uint16_t> indices;
    std::size_t i = 0;
    while (i < quads_.size()) {
        // One call per run of quads from one page.
        const int page = quads_[i].page;
        // Fetched after buildQuads, so that glyphs just added are on the texture before it is
        // drawn.
        Texture2D* texture = atlas->getPageTexture(renderer, page);
        vertices.clear();
        indices.clear();
        // Indices are 16 bits wide. Vertices come in fours, so the last quad allowed in starts at
        // 65528 and ends at 65531; further quads go into another call.
        for (; i < quads_.size() && quads_[i].page == page && vertices.size() < 65532; ++i) {
            const GlyphQuad& q = quads_[i];
            const Color4B c = colors[int(q.layer)];
            const Vec2 bl = nodeToWorld.apply(Vec2(q.rect.getMinX(), q.rect.getMinY()));
            const Vec2 br = nodeToWorld.apply(Vec2(q.rect.getMaxX(), q.rect.getMinY()));
            const Vec2 tl = nodeToWorld.apply(Vec2(q.rect.getMinX(), q.rect.getMaxY()));
            const Vec2 tr = nodeToWorld.apply(Vec2(q.rect.getMaxX(), q.rect.getMaxY()));
            const auto base = std::uint16_t(vertices.size());
            // Node space has y up while page rows run down, so the bottom corners take v1 and the
            // top ones v0.
            vertices.push_back({bl.x, bl.y, c, q.uv.u0, q.uv.v1});
            vertices.push_back({br.x, br.y, c, q.uv.u1, q.uv.v1});
            vertices.push_back({tl.x, tl.y, c, q.uv.u0, q.uv.v0});
            vertices.push_back({tr.x, tr.y, c, q.uv.u1, q.uv.v0});
            // Two triangles share the diagonal from bottom right to top left.
            for (int k : {0, 1, 2, 2, 1, 3})
                indices.push_back(std::uint16_t(base + k));
        }
        // Without a texture the run is skipped; i has already passed it, so the loop still ends.
        if (texture)
            renderer.drawTriangles(texture, vertices.data(), vertices.size(), indices.data(),
                                   indices.size(), getBlendMode());
    }
}

} // namespace eng
