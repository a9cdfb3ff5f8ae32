// Plain layers (the size of the window, centred by their anchor) and colour layers.
#pragma once

#include "engine/scene/BlendProtocol.h"
#include "engine/scene/Node.h"

namespace eng {

class Layer : public Node {
public:
    ENG_CREATE_FUNC(Layer)
    bool init() override;

public:
    Layer() = default;
};

// A filled rectangle of its content size; its colour is the tint and its alpha the opacity.
class LayerColor : public Layer, public BlendProtocol {
public:
    // The size of the window.
    static RefPtr<LayerColor> create(const Color4B& color);
    static RefPtr<LayerColor> create(const Color4B& color, float width, float height);
    static RefPtr<LayerColor> create() { return create(Color4B::TRANSPARENT); }
    bool initWithColor(const Color4B& color, float width, float height);

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

public:
    LayerColor() = default;
};

} // namespace eng
