// A picture on the screen: its content size is its image's (or frame's) size.
#pragma once

#include "engine/render/Texture2D.h"
#include "engine/scene/BlendProtocol.h"
#include "engine/scene/Node.h"

#include <string>

namespace eng {

// A region of a texture that sprites can share.
class SpriteFrame : public Ref {
public:
    // rect is in texture pixels, origin at the picture's top-left; a zero rect is the whole.
    static RefPtr<SpriteFrame> create(Texture2D* texture, const Rect& rect = Rect::ZERO);
    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }

    SpriteFrame(Texture2D* texture, const Rect& rect);

private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
};

class Sprite : public Node, public BlendProtocol {
public:
    // The file name is resolved through the search paths. A picture that cannot be loaded
    // gives a sprite of the texture cache's placeholder (a magenta box); none only for an
    // empty name.
    static RefPtr<Sprite> create(const std::string& filename);
    static RefPtr<Sprite> create();
    static RefPtr<Sprite> createWithTexture(Texture2D* texture, const Rect& rect = Rect::ZERO);
    static RefPtr<Sprite> createWithSpriteFrame(SpriteFrame* frame);

    bool init() override;
    bool initWithFile(const std::string& filename);
    bool initWithTexture(Texture2D* texture, const Rect& rect = Rect::ZERO);

    // Replaces the picture and resets the texture rect and content size to the whole of it.
    void setTexture(Texture2D* texture);
    void setTexture(const std::string& filename);
    Texture2D* getTexture() const { return texture_.get(); }
    // The region drawn, in texture pixels from the top-left; sets the content size to its size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return textureRect_; }
    // The frame currently shown (texture and rect), for making a second sprite of it.
    RefPtr<SpriteFrame> getSpriteFrame() const;
    void setSpriteFrame(SpriteFrame* frame);

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedY() const { return flippedY_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

public:
    Sprite() = default;

private:
    RefPtr<Texture2D> texture_;
    Rect textureRect_;
    bool flippedX_ = false;
    bool flippedY_ = false;
};

} // namespace eng
