// An axis-aligned rectangle: origin (bottom-left corner) and size.
#pragma once

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

#include <algorithm>

namespace eng {

// A plain value rectangle whose far edges are computed from origin and size on each call, so
// moving the origin moves them too. The hit tests and the union expect width and height not to be
// negative, as nothing here normalises them.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMidX() const { return origin.x + size.width / 2; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr float getMidY() const { return origin.y + size.height / 2; }

    // Edges count as inside, so a touch on the border of a button still hits it.
    constexpr bool containsPoint(const Vec2& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    constexpr bool intersectsRect(const Rect& r) const {
        // Apart means strictly apart: x ranges 0 to 10 and 10 to 20 share an edge and count as
        // intersecting.
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    constexpr bool intersects(const Rect& r) const { return intersectsRect(r); }
    Rect unionWithRect(const Rect& r) const {
        // An empty rectangle still counts by its origin: joining (10, 10, 5, 5) with ZERO gives
        // (0, 0, 15, 15).
        float x0 = std::min(getMinX(), r.getMinX()), y0 = std::min(getMinY(), r.getMinY());
        float x1 = std::max(getMaxX(), r.getMaxX()), y1 = std::max(getMaxY(), r.getMaxY());
        return {x0, y0, x1 - x0, y1 - y0};
    }
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }

    static const Rect ZERO;
};

inline constexpr Rect Rect::ZERO{0, 0, 0, 0};

} // namespace eng
