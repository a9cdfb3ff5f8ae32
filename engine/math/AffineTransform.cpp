// Inverse, rotation and rectangle mapping of the affine transform.
#include "engine/math/AffineTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

Rect AffineTransform::apply(const Rect& r) const {
    Vec2 p[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                 apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

AffineTransform AffineTransform::inverse() const {
    // Computed in double: scenes nest several scales, and round trips should come back exact
    // to well under a design unit.
    double det = double(a) * d - double(b) * c;
    if (det == 0)
        return IDENTITY;
    double inv = 1.0 / det;
    return {float(d * inv),
            float(-b * inv),
            float(-c * inv),
            float(a * inv),
            float((double(c) * ty - double(d) * tx) * inv),
            float((double(b) * tx - double(a) * ty) * inv)};
}

AffineTransform AffineTransform::rotationClockwise(float degrees) {
    double rad = degrees * std::numbers::pi / 180.0;
    float s = float(std::sin(rad)), co = float(std::cos(rad));
    // Clockwise in y-up: (1, 0) turns towards (0, -1).
    return {co, -s, s, co, 0, 0};
}

} // namespace eng
