// Plain and colour layers.
#include "engine/scene/Layer.h"

#include "engine/director/Director.h"
#include "engine/render/QuadBatch.h"

namespace eng {

// Sizes a layer to the whole window and centres its anchor. The colour layer runs that setup
// first, then replaces the size and stores its colour as the node's tint and opacity. Drawing
// reads the displayed colour and opacity back and fills one quad of the content size.
bool Layer::init() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

RefPtr<LayerColor> LayerColor::create(const Color4B& color) {
    Size win = Director::getInstance()->getWinSize();
    return create(color, win.width, win.height);
}

RefPtr<LayerColor> LayerColor::create(const Color4B& color, float width, float height) {
    auto layer = makeRef<LayerColor>();
    if (!layer->initWithColor(color, width, height))
        return nullptr;
    return layer;
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init())
        return false;
    setContentSize(Size(width, height));
    setColor(Color3B(color));
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // OneOne takes no account of source alpha, so a colour of (255, 0, 0, 0) still adds red and
    // has to be drawn.
    if (getDisplayedOpacity() == 0 && getBlendMode() != BlendMode::OneOne)
        return;
    drawQuad(renderer, nodeToWorld, Rect(Vec2(), getContentSize()),
             Color4B(getDisplayedColor(), getDisplayedOpacity()), nullptr, {}, getBlendMode());
}

} // namespace eng
