// Frame size, design resolution and the view/design conversions.
#include "engine/director/GLView.h"

#include <cmath>

namespace eng {

// Derives the design size and one uniform scale from the frame size in pixels, then uses both to
// map points between the two spaces. Both setters end in applyDesignResolution, so the frame and
// design sizes may arrive in either order. Until a design size has been accepted, one design unit
// is one pixel.
RefPtr<GLView> GLView::create(int frameWidth, int frameHeight, const std::string& name) {
    return makeRef<GLView>(frameWidth, frameHeight, name);
}

GLView::GLView(int frameWidth, int frameHeight, std::string name)
    : name_(std::move(name)), frameSize_(float(frameWidth), float(frameHeight)),
      designSize_(frameSize_) {}

void GLView::setFrameSize(float width, float height) {
    frameSize_ = Size(width, height);
    applyDesignResolution();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // A refused size leaves the previous design in force and keeps zero out of the divisions
    // below.
    if (width <= 0 || height <= 0)
        return;
    requestedDesign_ = Size(width, height);
    policy_ = policy;
    hasDesign_ = true;
    applyDesignResolution();
}

void GLView::applyDesignResolution() {
    // A frame with no area gets scale 1, since convertToGL divides by the scale. The requested
    // design is kept, so the next usable frame size brings it back.
    if (!hasDesign_ || frameSize_.width <= 0 || frameSize_.height <= 0) {
        designSize_ = frameSize_;
        scaleX_ = scaleY_ = 1;
        return;
    }
    // The division is done in double and nudged down before rounding up, so that an exact
    // quotient (1536 × 1920 ÷ 2048 = 1440) is not pushed to the next unit by float error.
    auto roundUp = [](double v) { return float(std::ceil(v - 1e-6)); };
    if (policy_ == ResolutionPolicy::FIXED_HEIGHT) {
        // A 1000 × 600 frame with design height 400 gives scale 1.5 and width 666.67, rounded up
        // to 667.
        double scale = double(frameSize_.height) / requestedDesign_.height;
        designSize_ = Size(roundUp(double(frameSize_.width) / scale), requestedDesign_.height);
        scaleX_ = scaleY_ = float(scale);
    } else {
        double scale = double(frameSize_.width) / requestedDesign_.width;
        designSize_ = Size(requestedDesign_.width, roundUp(double(frameSize_.height) / scale));
        scaleX_ = scaleY_ = float(scale);
    }
}

Vec2 GLView::convertToGL(const Vec2& viewPoint) const {
    return Vec2(viewPoint.x / scaleX_, designSize_.height - viewPoint.y / scaleY_);
}

Vec2 GLView::convertToView(const Vec2& designPoint) const {
    return Vec2(designPoint.x * scaleX_, (designSize_.height - designPoint.y) * scaleY_);
}

} // namespace eng
