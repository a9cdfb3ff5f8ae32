// Quad drawing shared by sprites and colour layers.
#include "engine/render/QuadBatch.h"

namespace eng {

// Transforms each corner of the rectangle separately, so rotation and skew carry over, and submits
// the quad as two triangles.
void drawQuad(Renderer& renderer, const AffineTransform& toWorld, const Rect& local,
              const Color4B& color, Texture2D* texture, const UvRect& uv, BlendMode blend) {
    Vec2 bl = toWorld.apply(Vec2(local.getMinX(), local.getMinY()));
    Vec2 br = toWorld.apply(Vec2(local.getMaxX(), local.getMinY()));
    Vec2 tl = toWorld.apply(Vec2(local.getMinX(), local.getMaxY()));
    Vec2 tr = toWorld.apply(Vec2(local.getMaxX(), local.getMaxY()));
    // Local y grows upward but v grows downward from the picture's top, so bottom corners take v1
    // and top corners v0.
    const Vertex v[4] = {
        {bl.x, bl.y, color, uv.u0, uv.v1},
        {br.x, br.y, color, uv.u1, uv.v1},
        {tl.x, tl.y, color, uv.u0, uv.v0},
        {tr.x, tr.y, color, uv.u1, uv.v0},
    };
    static const std::uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
    renderer.drawTriangles(texture, v, 4, indices, 6, blend);
}

} // namespace eng
