// Bitmap-font labels: fonts read once per file, glyph quads laid out per line, one draw per page.
#include "engine/label/LabelBMFont.h"

#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/log/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

#include <cmath>
#include <map>

namespace eng {

// Turns a .fnt font and a string into textured quads and draws them. loadFont finds, parses and
// caches the font with its page textures; relayout breaks the text into lines and fills quads_
// with rectangles in node space; draw moves their corners to world space and submits them page by
// page. Setters that change font, text, size, alignment or width end in relayout, since draw uses
// quads_ as it stands. A quad's page number indexes the pages of the current font_, so font_ and
// quads_ have to change together.
struct LabelBMFont::Font {
    BMFontFile file;
    std::vector<RefPtr<Texture2D>> pages;
    std::vector<std::string> pagePaths;
};

namespace {
constexpr const char* kTag = "LabelBMFont";

std::shared_ptr<const LabelBMFont::Font> loadFont(const std::string& fntFile) {
    // A font is read once (a praise word comes and goes with every big clear) and kept while
    // its pages are the texture cache's: a new renderer's cache holds new pages, and the font is
    // read again with them.
    static std::map<std::string, std::shared_ptr<const LabelBMFont::Font>> loaded;
    const std::string path = FileUtils::getInstance()->fullPathForFilename(fntFile);
    if (path.empty()) {
        logf(LogLevel::Error, kTag, "no search folder has the font %s", fntFile.c_str());
        return nullptr;
    }
    TextureCache* cache = Director::getInstance()->getTextureCache();
    if (auto it = loaded.find(path); it != loaded.end()) {
        const LabelBMFont::Font& font = *it->second;
        bool current = true;
        for (std::size_t i = 0; i < font.pages.size(); ++i)
            current = current && cache->getTextureForKey(font.pagePaths[i]) == font.pages[i].get();
        if (current)
            return it->second;
        // Only the map's share goes: labels still holding this font keep it and its textures
        // through their own shared_ptr.
        loaded.erase(it);
    }
    auto parsed = BMFontFile::parse(FileUtils::getInstance()->getStringFromFile(path));
    if (!parsed) {
        logf(LogLevel::Error, kTag, "%s is not a bitmap font description", path.c_str());
        return nullptr;
    }
    auto font = std::make_shared<LabelBMFont::Font>();
    // Keeps the slash, so fonts/a.fnt gives fonts/; with no slash, npos + 1 wraps to 0 and the
    // folder is empty.
    const std::string folder = path.substr(0, path.find_last_of('/') + 1);
    for (const std::string& page : parsed->pages) {
        // A page names a picture beside the description; it may not climb out of that folder.
        if (page.find("..") != std::string::npos || page.front() == '/') {
            logf(LogLevel::Error, kTag, "%s names a page outside its folder", path.c_str());
            return nullptr;
        }
        Texture2D* texture = cache->addImage(folder + page);
        if (!texture) {
            logf(LogLevel::Error, kTag, "cannot read the page %s of %s", page.c_str(),
                 path.c_str());
            return nullptr;
        }
        font->pages.emplace_back(texture);
        font->pagePaths.push_back(folder + page);
    }
    font->file = std::move(*parsed);
    // Stored only once every page has loaded, so a failed load leaves no entry and the next call
    // tries the files again.
    loaded[path] = font;
    return font;
}

} // namespace

// Parses the description without loading a texture, and joins folder and page just as loadFont
// does, so the paths equal those it asks the texture cache for. A page outside the folder is left
// out here, where loadFont refuses the whole font.
std::vector<std::string> LabelBMFont::getPagePaths(const std::string& fntFile) {
    std::vector<std::string> paths;
    const std::string path = FileUtils::getInstance()->fullPathForFilename(fntFile);
    if (path.empty())
        return paths;
    auto parsed = BMFontFile::parse(FileUtils::getInstance()->getStringFromFile(path));
    if (!parsed)
        return paths;
    const std::string folder = path.substr(0, path.find_last_of('/') + 1);
    for (const std::string& page : parsed->pages) {
        if (page.find("..") == std::string::npos && page.front() != '/')
            paths.push_back(folder + page);
    }
    return paths;
}

RefPtr<LabelBMFont> LabelBMFont::create() {
    return createAndInit<LabelBMFont>();
}

RefPtr<LabelBMFont> LabelBMFont::create(const std::string& text, const std::string& fntFile,
                                        TextHAlignment alignment, float width) {
    auto label = create();
    if (!label->setFntFile(fntFile))
        return nullptr;
    // Set directly rather than through the setters, so that setString lays the text out once with
    // alignment and width in place.
    label->alignment_ = alignment;
    label->width_ = width;
    label->setString(text);
    return label;
}

bool LabelBMFont::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

// On failure the label keeps its former font, name and quads.
bool LabelBMFont::setFntFile(const std::string& fntFile) {
    auto font = loadFont(fntFile);
    if (!font)
        return false;
    font_ = std::move(font);
    fntFile_ = fntFile;
    relayout();
    return true;
}

void LabelBMFont::setString(const std::string& text) {
    text_ = text;
    relayout();
}

void LabelBMFont::setBMFontSize(float size) {
    fontSize_ = std::max(0.f, size);
    relayout();
}

float LabelBMFont::getBMFontSize() const {
    if (fontSize_ > 0)
        return fontSize_;
    return font_ ? float(std::abs(font_->file.size)) : 0;
}

void LabelBMFont::setAlignment(TextHAlignment alignment) {
    alignment_ = alignment;
    relayout();
}

void LabelBMFont::setWidth(float width) {
    width_ = std::max(0.f, width);
    relayout();
}

float LabelBMFont::glyphScale() const {
    // A font size of 0 in the file would divide by zero below. The size may also be negative,
    // hence abs: a font made at -40 and shown at 20 is scaled by 0.5.
    if (!font_ || fontSize_ <= 0 || font_->file.size == 0)
        return 1;
    return fontSize_ / float(std::abs(font_->file.size));
}

void LabelBMFont::relayout() {
    quads_.clear();
    lineCount_ = 0;
    if (!font_) {
        setContentSize(Size::ZERO);
        return;
    }
    const BMFontFile& f = font_->file;
    const float k = glyphScale();
    // Advances and kerning, in the font's own pixels.
    auto lineAdvance = [&](std::string_view s) {
        // This pass and the quad loop below must apply kerning and advances alike, or the widths
        // used for wrapping and alignment would not match the drawn text.
        int pen = 0;
        char32_t prev = 0;
        for (std::size_t pos = 0; pos < s.size();) {
            char32_t c = decodeUtf8(s, pos);
            if (auto kern = f.kerning.find({prev, c}); prev && kern != f.kerning.end())
                pen += kern->second;
            if (auto g = f.glyphs.find(c); g != f.glyphs.end())
                pen += g->second.xAdvance;
            prev = c;
        }
        return float(pen);
    };
    auto lines =
        breakTextIntoLines(text_, width_, [&](std::string_view s) { return lineAdvance(s) * k; });
    lineCount_ = int(lines.size());
    float widest = 0;
    for (const auto& line : lines)
        widest = std::max(widest, line.width);
    const float lineHeight = float(f.lineHeight) * k;
    const Size size(widest, lineHeight * float(lines.size()));
    setContentSize(size);

    for (std::size_t i = 0; i < lines.size(); ++i) {
        float pen = 0;
        // With a widest line of 100, a line of 60 starts at 20 when centred and at 40 when
        // right-aligned.
        if (alignment_ == TextHAlignment::CENTER)
            pen = (widest - lines[i].width) / 2;
        else if (alignment_ == TextHAlignment::RIGHT)
            pen = widest - lines[i].width;
        const float top = size.height - float(i) * lineHeight;
        char32_t prev = 0;
        const std::string_view s = lines[i].text;
        for (std::size_t pos = 0; pos < s.size();) {
            char32_t c = decodeUtf8(s, pos);
            if (auto kern = f.kerning.find({prev, c}); prev && kern != f.kerning.end())
                pen += float(kern->second) * k;
            prev = c;
            auto it = f.glyphs.find(c);
            // A character the font lacks is skipped with no advance, though it still becomes prev
            // for kerning.
            if (it == f.glyphs.end())
                continue;
            const BMFontGlyph& g = it->second;
            // A glyph without area, as a space may be, adds no quad but still moves the pen.
            if (g.width > 0 && g.height > 0) {
                const Texture2D* page = font_->pages[std::size_t(g.page)].get();
                const float pw = float(page->getPixelsWide()), ph = float(page->getPixelsHigh());
                const float x0 = pen + float(g.xOffset) * k;
                const float y1 = top - float(g.yOffset) * k;
                quads_.push_back(
                    {g.page,
                     Rect(x0, y1 - float(g.height) * k, float(g.width) * k, float(g.height) * k),
                     UvRect{float(g.x) / pw, float(g.y) / ph, float(g.x + g.width) / pw,
                            float(g.y + g.height) / ph}});
            }
            pen += float(g.xAdvance) * k;
        }
    }
}

void LabelBMFont::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!font_ || quads_.empty() || getDisplayedOpacity() == 0)
        return;
    const Color4B color(getDisplayedColor(), getDisplayedOpacity());
    // One call per run of glyphs on the same page; the backend joins consecutive calls.
    constexpr std::size_t kMaxQuads = 65536 / 4;
    std::vector<Vertex> vertices;
    std::vector<std::uint16_t> indices;
    auto submit = [&](int page) {
        if (!indices.empty())
            renderer.drawTriangles(font_->pages[std::size_t(page)].get(), vertices.data(),
                                   vertices.size(), indices.data(), indices.size(), getBlendMode());
        vertices.clear();
        indices.clear();
    };
    int page = quads_.front().page;
    for (const Quad& q : quads_) {
        // Indices are 16-bit: 16384 quads make 65536 vertices, numbered 0 to 65535, so a full
        // batch goes out before another quad is added. A page change also ends it, as a draw call
        // takes one texture.
        if (q.page != page || vertices.size() / 4 >= kMaxQuads) {
            submit(page);
            page = q.page;
        }
        const Rect& r = q.rect;
        const Vec2 bl = nodeToWorld.apply(Vec2(r.getMinX(), r.getMinY()));
        const Vec2 br = nodeToWorld.apply(Vec2(r.getMaxX(), r.getMinY()));
        const Vec2 tl = nodeToWorld.apply(Vec2(r.getMinX(), r.getMaxY()));
        const Vec2 tr = nodeToWorld.apply(Vec2(r.getMaxX(), r.getMaxY()));
        const auto base = std::uint16_t(vertices.size());
        // v0 is the glyph's top edge in the page, whose rows run downwards, so the bottom corners
        // take v1.
        vertices.push_back({bl.x, bl.y, color, q.uv.u0, q.uv.v1});
        vertices.push_back({br.x, br.y, color, q.uv.u1, q.uv.v1});
        vertices.push_back({tl.x, tl.y, color, q.uv.u0, q.uv.v0});
        vertices.push_back({tr.x, tr.y, color, q.uv.u1, q.uv.v0});
        // Two triangles, bl br tl and tl br tr, share a diagonal and wind the same way.
        for (int i : {0, 1, 2, 2, 1, 3})
            indices.push_back(std::uint16_t(base + i));
    }
    // The loop submits a run only when the next one begins, so the last is still waiting here.
    submit(page);
}

} // namespace eng
