// Sprites: textures from files through the search paths, frames, flips and drawing.
#include "engine/scene/Sprite.h"

#include "engine/director/Director.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/TextureCache.h"

#if __has_include("engine/files/FileUtils.h")
#include "engine/files/FileUtils.h"
#define ENG_HAVE_FILEUTILS 1
#endif

namespace eng {
namespace {

// Without the file utilities header the name is used as the path unchanged.
std::string resolvePath(const std::string& filename) {
#ifdef ENG_HAVE_FILEUTILS
    return FileUtils::getInstance()->fullPathForFilename(filename);
#else
    return filename;
#endif
}

} // namespace

SpriteFrame::SpriteFrame(Texture2D* texture, const Rect& rect) : texture_(texture), rect_(rect) {
    // A rectangle with no width and no height stands for the whole texture, so a 256 x 128 texture
    // gives (0, 0, 256, 128).
    if (texture && rect_.size.width <= 0 && rect_.size.height <= 0)
        rect_ = Rect(Vec2(), texture->getContentSize());
}

RefPtr<SpriteFrame> SpriteFrame::create(Texture2D* texture, const Rect& rect) {
    if (!texture)
        return nullptr;
    return makeRef<SpriteFrame>(texture, rect);
}

RefPtr<Sprite> Sprite::create() {
    return createAndInit<Sprite>();
}

RefPtr<Sprite> Sprite::create(const std::string& filename) {
    auto sprite = makeRef<Sprite>();
    // On failure the half-made sprite is released with its RefPtr, and the caller gets null.
    if (!sprite->initWithFile(filename))
        return nullptr;
    return sprite;
}

RefPtr<Sprite> Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    auto sprite = makeRef<Sprite>();
    if (!sprite->initWithTexture(texture, rect))
        return nullptr;
    return sprite;
}

RefPtr<Sprite> Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame)
        return nullptr;
    return createWithTexture(frame->getTexture(), frame->getRect());
}

bool Sprite::init() {
    // Puts the sprite's centre at its position. initWithTexture calls this too, so textured
    // sprites share that anchor.
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

// A picture that cannot be loaded still gives a sprite, drawn as a placeholder box: the
// player and a tester see what is missing, and the screen keeps its layout.
bool Sprite::initWithFile(const std::string& filename) {
    if (filename.empty())
        return false;
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImageOrPlaceholder(
        filename, resolvePath(filename));
    if (!texture)
        return false;
    return initWithTexture(texture);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    if (!texture || !init())
        return false;
    texture_ = texture;
    // One positive side is enough for the rectangle to be taken as given; otherwise the whole
    // texture is shown.
    setTextureRect(rect.size.width > 0 || rect.size.height > 0
                       ? rect
                       : Rect(Vec2(), texture->getContentSize()));
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    texture_ = texture;
    // Any earlier sub-rectangle is replaced by the full texture, and the content size follows. A
    // null texture empties the sprite, which draw then skips.
    setTextureRect(texture ? Rect(Vec2(), texture->getContentSize()) : Rect::ZERO);
}

void Sprite::setTexture(const std::string& filename) {
    // An empty name leaves the current picture in place.
    if (filename.empty())
        return;
    if (Texture2D* texture = Director::getInstance()->getTextureCache()->addImageOrPlaceholder(
            filename, resolvePath(filename)))
        setTexture(texture);
}

void Sprite::setTextureRect(const Rect& rect) {
    textureRect_ = rect;
    // Keeps the node's size equal to the shown part. Calling setContentSize afterwards stretches
    // the picture, because draw takes the quad from the content size and the texture coordinates
    // from textureRect_.
    setContentSize(rect.size);
}

RefPtr<SpriteFrame> Sprite::getSpriteFrame() const {
    return SpriteFrame::create(texture_.get(), textureRect_);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame)
        return;
    // Assigned directly because setTexture would reset the rectangle to the whole texture.
    texture_ = frame->getTexture();
    setTextureRect(frame->getRect());
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!texture_ || getDisplayedOpacity() == 0)
        return;
    float tw = float(texture_->getPixelsWide()), th = float(texture_->getPixelsHigh());
    // Converts the pixel rectangle to fractions of the texture: (64, 32) sized 64 x 32 in a 256 x
    // 128 texture gives u 0.25 to 0.5 and v 0.25 to 0.5.
    UvRect uv{textureRect_.getMinX() / tw, textureRect_.getMinY() / th, textureRect_.getMaxX() / tw,
              textureRect_.getMaxY() / th};
    // Flipping swaps texture coordinates and leaves the quad alone, so position and size do not
    // change.
    if (flippedX_)
        std::swap(uv.u0, uv.u1);
    if (flippedY_)
        std::swap(uv.v0, uv.v1);
    drawQuad(renderer, nodeToWorld, Rect(Vec2(), getContentSize()),
             Color4B(getDisplayedColor(), getDisplayedOpacity()), texture_.get(), uv,
             getBlendMode());
}

} // namespace eng
