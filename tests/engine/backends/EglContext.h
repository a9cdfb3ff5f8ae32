// An OpenGL ES 2.0 context made current on the calling thread through EGL, on an off-screen
// pbuffer: what a GLSurfaceView gives the engine on a device, made here with Mesa (llvmpipe).
#pragma once

#include <EGL/egl.h>

#include <string>

namespace glestest {

class EglContext {
public:
    EglContext() = default;
    // Destroys the context. The display stays initialised: an EGL display is one per process
    // whoever asks for it, and terminating it unloads Mesa's driver with memory it still
    // holds, which the leak checker then reports without a name.
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    // Makes a context with a width × height surface current; false with getError() saying why.
    bool create(int width, int height);
    // Releases and destroys the context and its surface, with every GL object in it.
    void destroy();
    const std::string& getError() const { return error_; }

private:
    bool fail(const std::string& what);

    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLContext context_ = EGL_NO_CONTEXT;
    EGLSurface surface_ = EGL_NO_SURFACE;
    std::string error_;
};

} // namespace glestest
