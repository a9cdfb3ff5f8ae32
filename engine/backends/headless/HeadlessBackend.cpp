// Installing the headless view and renderer.
#include "engine/backends/headless/HeadlessBackend.h"

#include "engine/director/Director.h"
#include "engine/director/GLView.h"

#include <memory>

namespace eng::headless {

// The raw pointer is taken before the move empties the unique_ptr. It doesn't own the renderer and
// is good only as long as the Director keeps it.
HeadlessRenderer* installHeadlessBackend(int frameWidth, int frameHeight) {
    Director* director = Director::getInstance();
    director->setOpenGLView(GLView::create(frameWidth, frameHeight));
    auto renderer = std::make_unique<HeadlessRenderer>();
    HeadlessRenderer* raw = renderer.get();
    director->setRenderer(std::move(renderer));
    return raw;
}

} // namespace eng::headless
