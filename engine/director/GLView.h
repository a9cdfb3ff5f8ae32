// The view: a frame size in pixels and the design resolution the game lays itself out in.
#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

#include <string>

namespace eng {

enum class ResolutionPolicy {
    // The design height spans the frame; the design width follows the frame's shape.
    FIXED_HEIGHT,
    // The design width spans the frame; the design height follows the frame's shape.
    FIXED_WIDTH,
};

// What a backend is asked to create its drawing context with.
struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
    int depthBits = 24, stencilBits = 8;
    int multisamplingCount = 0;
};

// Holds the sizes only; a windowing backend derives from it to own a window.
class GLView : public Ref {
public:
    static RefPtr<GLView> create(int frameWidth, int frameHeight,
                                 const std::string& name = "Tilmoran");
    GLView(int frameWidth, int frameHeight, std::string name);

    // Pixels. Changing it (a resized window) re-applies the design resolution.
    virtual void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return frameSize_; }
    const std::string& getViewName() const { return name_; }

    // Fixed height: scale = frame height ÷ design height, design width = frame width ÷ scale
    // rounded up (fixed width the other way round).
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    Size getVisibleSize() const { return designSize_; }
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
    // Pixels per design unit.
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // View (pixels, y down) to design (y up) and back.
    Vec2 convertToGL(const Vec2& viewPoint) const;
    Vec2 convertToView(const Vec2& designPoint) const;

    // Whether the backend has a window that can be closed (the desktop program asks).
    virtual bool windowShouldClose() { return false; }
    virtual void setFullscreen(bool fullscreen) { (void)fullscreen; }
    virtual bool isFullscreen() const { return false; }

    static void setGLContextAttrs(const GLContextAttrs& attrs) { contextAttrs_ = attrs; }
    static const GLContextAttrs& getGLContextAttrs() { return contextAttrs_; }

protected:
    ~GLView() override = default;

private:
    void applyDesignResolution();

    std::string name_;
    Size frameSize_;
    Size requestedDesign_;
    Size designSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::FIXED_HEIGHT;
    bool hasDesign_ = false;
    float scaleX_ = 1, scaleY_ = 1;
    static inline GLContextAttrs contextAttrs_{};
};

} // namespace eng
