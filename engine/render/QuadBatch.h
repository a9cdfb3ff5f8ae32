// Helpers for nodes that draw rectangles: builds the four vertices of a quad in world space.
#pragma once

#include "engine/math/AffineTransform.h"
#include "engine/math/Rect.h"
#include "engine/render/Renderer.h"

namespace eng {

// Texture coordinates of a quad: left, top, right, bottom in 0..1.
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// Draws `local` (node space) mapped by `toWorld`, with colour and optional texture.
void drawQuad(Renderer& renderer, const AffineTransform& toWorld, const Rect& local,
              const Color4B& color, Texture2D* texture = nullptr, const UvRect& uv = {},
              BlendMode blend = BlendMode::Normal);

} // namespace eng
