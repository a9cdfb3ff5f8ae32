// TTF labels: layout at the design size, pixels at the window's scale, effects composed once.
#include "engine/label/Label.h"

#include "engine/files/FileUtils.h"
#include "engine/label/TextRasterizer.h"
#include "engine/log/Log.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr const char* kTag = "Label";

// Without any rasteriser (a build with no text backend) sizes are estimated so layouts still
// come out sensibly; nothing is drawn.
constexpr float kEstimatedAdvance = 0.55f;
constexpr float kEstimatedHeight = 1.2f;
// The largest texture side SDL's renderers take everywhere.
constexpr int kMaxPictureSide = 8192;

std::size_t countCodePoints(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t pos = 0; pos < s.size(); ++n)
        decodeUtf8(s, pos);
    return n;
}

// Coverage masks the size of the whole picture, combined by taking the larger value.
struct Mask {
    int w = 0, h = 0;
    std::vector<std::uint8_t> a;
    Mask(int width, int height) : w(width), h(height), a(std::size_t(width) * height, 0) {}
    std::uint8_t at(int x, int y) const {
        return (x < 0 || y < 0 || x >= w || y >= h) ? 0 : a[std::size_t(y) * w + x];
    }
    void blit(const CoverageImage& img, int x0, int y0) {
        for (int y = 0; y < img.height; ++y) {
            const int ty = y0 + y;
            if (ty < 0 || ty >= h)
                continue;
            for (int x = 0; x < img.width; ++x) {
                const int tx = x0 + x;
                if (tx < 0 || tx >= w)
                    continue;
                auto& d = a[std::size_t(ty) * w + tx];
                d = std::max(d, img.alpha[std::size_t(y) * img.width + x]);
            }
        }
    }
};

// A separable box blur; two passes are close enough to a soft shadow.
void boxBlur(Mask& m, int radius) {
    if (radius <= 0)
        return;
    std::vector<std::uint8_t> tmp(m.a.size());
    const int span = 2 * radius + 1;
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < m.h; ++y) {
            int sum = 0;
            for (int x = -radius; x <= radius; ++x)
                sum += m.at(x, y);
            for (int x = 0; x < m.w; ++x) {
                tmp[std::size_t(y) * m.w + x] = std::uint8_t(sum / span);
                sum += m.at(x + radius + 1, y) - m.at(x - radius, y);
            }
        }
        for (int x = 0; x < m.w; ++x) {
            int sum = 0;
            for (int y = -radius; y <= radius; ++y)
                sum += (y < 0 || y >= m.h) ? 0 : tmp[std::size_t(y) * m.w + x];
            for (int y = 0; y < m.h; ++y) {
                m.a[std::size_t(y) * m.w + x] = std::uint8_t(sum / span);
                const int in = y + radius + 1, out = y - radius;
                sum += (in < m.h ? tmp[std::size_t(in) * m.w + x] : 0) -
                       (out >= 0 ? tmp[std::size_t(out) * m.w + x] : 0);
            }
        }
    }
}

// Non-premultiplied "over": a layer of one colour with per-pixel coverage onto the picture.
void composite(std::vector<std::uint8_t>& rgba, const Mask& mask, const Color4B& color) {
    for (std::size_t i = 0; i < mask.a.size(); ++i) {
        const float sa = mask.a[i] / 255.f * color.a / 255.f;
        if (sa <= 0)
            continue;
        std::uint8_t* d = &rgba[i * 4];
        const float da = d[3] / 255.f;
        const float oa = sa + da * (1 - sa);
        auto mix = [&](std::uint8_t s, std::uint8_t dc) {
            return std::uint8_t(std::lround((s * sa + dc * da * (1 - sa)) / oa));
        };
        d[0] = mix(color.r, d[0]);
        d[1] = mix(color.g, d[1]);
        d[2] = mix(color.b, d[2]);
        d[3] = std::uint8_t(std::lround(oa * 255));
    }
}

} // namespace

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

bool Label::setTTFConfig(const TTFConfig& config) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(config.fontFilePath);
    if (path.empty()) {
        logf(LogLevel::Error, kTag, "no search folder has the font %s",
             config.fontFilePath.c_str());
        return false;
    }
    if (TextRasterizer* r = TextRasterizer::getInstance()) {
        FontMetrics m;
        if (!r->getMetrics(path, config.fontSize, m))
            return false;
    }
    config_ = config;
    fontPath_ = std::move(path);
    relayout();
    return true;
}

void Label::setSystemFontSize(float size) {
    if (size > 0 && size != config_.fontSize)
        setTTFConfig(TTFConfig(config_.fontFilePath, size));
}

void Label::setString(const std::string& text) {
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
    dirty_ = true;
}

void Label::disableEffect() {
    shadowEnabled_ = false;
    outlineSize_ = 0;
    relayout();
}

void Label::setDimensions(float width, float height) {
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
    const float textHeight = fontHeight_ + float(lines_.size() - 1) * lineSkip_;
    setContentSize(
        Size(dimensions_.width > 0 ? dimensions_.width : textWidth + 2 * outlineSize_,
             dimensions_.height > 0 ? dimensions_.height : textHeight + 2 * outlineSize_));
    dirty_ = true;
}

void Label::rasterise(Renderer& renderer, float s) {
    texture_ = nullptr;
    rasterScale_ = s;
    dirty_ = false;
    TextRasterizer* r = TextRasterizer::getInstance();
    const Size box = getContentSize();
    if (!r || fontPath_.empty() || text_.empty() || box.width <= 0 || box.height <= 0)
        return;

    const float pixelSize = config_.fontSize * s;
    FontMetrics m;
    if (!r->getMetrics(fontPath_, pixelSize, m))
        return;
    const int o = outlineSize_ > 0 ? std::max(1, int(std::lround(outlineSize_ * s))) : 0;
    struct RenderedLine {
        CoverageImage glyphs, thick;
    };
    std::vector<RenderedLine> rendered(lines_.size());
    int widest = 0;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].text.empty())
            continue;
        r->renderLine(fontPath_, pixelSize, 0, lines_[i].text, rendered[i].glyphs);
        if (o > 0)
            r->renderLine(fontPath_, pixelSize, o, lines_[i].text, rendered[i].thick);
        widest = std::max(widest, rendered[i].glyphs.width + 2 * o);
    }
    const float blockH = m.height + float(lines_.size() - 1) * m.lineSkip + 2.f * o;

    // The box in pixels. Hinting can make text at the pixel size a little larger than the
    // design size times the scale; the box then grows to hold it and is drawn into the design
    // box, so nothing is cut off and the label keeps its size. A fixed height is kept.
    int boxW = int(std::ceil(box.width * s - 1e-3f));
    int boxH = int(std::ceil(box.height * s - 1e-3f));
    boxW = std::max(boxW, widest);
    if (dimensions_.height <= 0)
        boxH = std::max(boxH, int(std::ceil(blockH)));

    // The shadow's offset is in design units with y up; in the picture y runs down.
    int sx = 0, sy = 0, blur = 0;
    if (shadowEnabled_) {
        sx = int(std::lround(shadowOffset_.width * s));
        sy = int(std::lround(-shadowOffset_.height * s));
        blur = int(std::lround(shadowBlur_ * s));
    }
    const int mL = std::max(0, -sx) + blur, mR = std::max(0, sx) + blur;
    const int mT = std::max(0, -sy) + blur, mB = std::max(0, sy) + blur;
    const int w = boxW + mL + mR, h = boxH + mT + mB;
    if (w > kMaxPictureSide || h > kMaxPictureSide) {
        logf(LogLevel::Error, kTag, "a %dx%d picture for a label is too big to make", w, h);
        return;
    }

    Mask fill(w, h), outline(w, h);
    float top = 0;
    if (vAlign_ == TextVAlignment::CENTER)
        top = (float(boxH) - blockH) / 2;
    else if (vAlign_ == TextVAlignment::BOTTOM)
        top = float(boxH) - blockH;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const CoverageImage& glyphs = rendered[i].glyphs;
        if (glyphs.width <= 0)
            continue;
        const int lineW = glyphs.width + 2 * o;
        float x = 0;
        if (hAlign_ == TextHAlignment::CENTER)
            x = (float(boxW) - lineW) / 2;
        else if (hAlign_ == TextHAlignment::RIGHT)
            x = float(boxW - lineW);
        const int px = mL + int(std::lround(x));
        const int py = mT + int(std::lround(top + float(i) * m.lineSkip));
        if (o > 0)
            outline.blit(rendered[i].thick, px, py);
        fill.blit(glyphs, px + o, py + o);
    }

    std::vector<std::uint8_t> rgba(std::size_t(w) * h * 4, 0);
    if (shadowEnabled_) {
        Mask shadow(w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x)
                shadow.a[std::size_t(y) * w + x] =
                    std::max(fill.at(x - sx, y - sy), outline.at(x - sx, y - sy));
        }
        boxBlur(shadow, blur);
        composite(rgba, shadow, shadowColor_);
    }
    if (o > 0)
        composite(rgba, outline, outlineColor_);
    composite(rgba, fill, textColor_);

    texture_ = renderer.createTextureFromRGBA(w, h, rgba.data());
    // Pixels per design unit of this picture: the window's scale, or a little more where the
    // box had to grow.
    const float kx = float(boxW) / box.width, ky = float(boxH) / box.height;
    textureRect_ = Rect(-float(mL) / kx, box.height + float(mT) / ky - float(h) / ky, float(w) / kx,
                        float(h) / ky);
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (getDisplayedOpacity() == 0 || text_.empty())
        return;
    float s = renderer.getViewTransform().scaleX;
    if (s <= 0)
        s = 1;
    if (dirty_ || s != rasterScale_)
        rasterise(renderer, s);
    if (!texture_)
        return;
    drawQuad(renderer, nodeToWorld, textureRect_,
             Color4B(getDisplayedColor(), getDisplayedOpacity()), texture_.get(), UvRect{},
             getBlendMode());
}

} // namespace eng
