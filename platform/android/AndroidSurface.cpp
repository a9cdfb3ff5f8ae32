// The OpenGL ES renderer of the Android host and the contexts the host makes current for it.
#include "platform/android/AndroidSurface.h"

#include "engine/backends/gles/GlesRenderer.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/log/Log.h"
#include "engine/pictures/PictureFiles.h"

#include <memory>
#include <mutex>

namespace AndroidSurface {
namespace {

constexpr const char* kTag = "AndroidSurface";

// Owned by the director, which lives as long as the process.
eng::gles::GlesRenderer* renderer = nullptr;

// A surface created on a thread that does not drive the engine yet. Its own lock, not the
// glue's: that thread must not wait for a frame under way on another one.
std::mutex pendingLock;
std::thread::id pendingThread{};
bool hasPending = false;

bool takePending() {
    std::lock_guard lock(pendingLock);
    if (!hasPending || pendingThread != std::this_thread::get_id())
        return false;
    hasPending = false;
    return true;
}

} // namespace

void install(int widthPixels, int heightPixels) {
    eng::Director* director = eng::Director::getInstance();
    director->setOpenGLView(eng::GLView::create(widthPixels, heightPixels));
    auto gles = std::make_unique<eng::gles::GlesRenderer>(eng::pictures::decodePictureFile);
    gles->setSurfaceSize(widthPixels, heightPixels);
    renderer = gles.get();
    director->setRenderer(std::move(gles));
}

void rememberContext(std::thread::id thread) {
    std::lock_guard lock(pendingLock);
    pendingThread = thread;
    hasPending = true;
}

void onEngineThread(bool threadChanged) {
    if (!renderer)
        return;
    // A start may have given the view a new size; the viewport follows it even before the
    // host says the surface changed.
    const eng::Size& frame = eng::Director::getInstance()->getOpenGLView()->getFrameSize();
    renderer->setSurfaceSize(int(frame.width), int(frame.height));
    if (takePending()) {
        contextCreated();
        return;
    }
    if (threadChanged && renderer->hasContext()) {
        // Its GL names belong to a context current on another thread; using them here would
        // draw into nothing, or into whatever this thread has current.
        renderer->onContextLost();
        eng::log(eng::LogLevel::Info, kTag,
                 "a new engine thread without a surface: nothing is drawn until it has one");
    }
}

void contextCreated() {
    if (!renderer)
        return;
    if (renderer->onContextCreated())
        eng::log(eng::LogLevel::Info, kTag, "drawing into the host's new context");
}

void changed(int widthPixels, int heightPixels) {
    if (!renderer)
        return;
    eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
    const eng::Size& frame = view->getFrameSize();
    if (frame.width != float(widthPixels) || frame.height != float(heightPixels))
        view->setFrameSize(float(widthPixels), float(heightPixels));
    renderer->setSurfaceSize(widthPixels, heightPixels);
    renderer->setRedrawNeeded();
}

} // namespace AndroidSurface
