// Touch locations in both coordinate systems.
#include "engine/touch/Touch.h"

#include "engine/director/Director.h"

namespace eng {

// All three points begin equal, so getDelta is zero until the first moveTo.
Touch::Touch(int id, const Vec2& viewPoint)
    : id_(id), point_(viewPoint), previousPoint_(viewPoint), startPoint_(viewPoint) {}

void Touch::moveTo(const Vec2& viewPoint) {
    // Saved before point_ is overwritten; in the other order getDelta would be zero after every
    // move.
    previousPoint_ = point_;
    point_ = viewPoint;
}

// Points are kept in view pixels; each call converts afresh through the Director.
Vec2 Touch::getLocation() const {
    return Director::getInstance()->convertToGL(point_);
}
Vec2 Touch::getPreviousLocation() const {
    return Director::getInstance()->convertToGL(previousPoint_);
}
Vec2 Touch::getStartLocation() const {
    return Director::getInstance()->convertToGL(startPoint_);
}

} // namespace eng
