// Making an off-screen OpenGL ES 2.0 context current with EGL.
#include "tests/engine/backends/EglContext.h"

#include <EGL/eglext.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace glestest {

// Builds an off-screen EGL context in fixed steps: display, configuration, context, surface, then
// making it current. Each step needs the handles from those before it, and the first that fails
// records its reason and ends the attempt. Whatever was made by then stays in the members until
// the next create or destroy releases it. The display is kept across both, so a context can be
// remade on it.
EglContext::~EglContext() {
    destroy();
}

bool EglContext::fail(const std::string& what) {
    char code[16];
    // Reading the EGL error also resets it, so it is read once, before another EGL call can
    // replace it.
    std::snprintf(code, sizeof code, "0x%04x", unsigned(eglGetError()));
    error_ = what + " (EGL error " + code + ")";
    return false;
}

bool EglContext::create(int width, int height) {
    destroy();
    // Software rasterising: the same pixels on every machine, with or without a GPU.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    if (display_ == EGL_NO_DISPLAY) {
        // Mesa's surfaceless platform needs no display server; elsewhere the default display.
        const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        // An extension function has to be looked up at run time. A non-null pointer alone does not
        // prove support, so the extension string is checked as well.
        auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (extensions && std::strstr(extensions, "EGL_MESA_platform_surfaceless") &&
            getPlatformDisplay)
            display_ =
                getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display_ == EGL_NO_DISPLAY)
            display_ = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        if (display_ == EGL_NO_DISPLAY)
            return fail("no EGL display");
        EGLint major = 0, minor = 0;
        if (!eglInitialize(display_, &major, &minor)) {
            // Forgets the display that failed, so destroy() returns early and the next create()
            // looks for one again.
            display_ = EGL_NO_DISPLAY;
            return fail("EGL does not initialise");
        }
    }
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES2_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // Finding no match still counts as success in EGL, with a count of 0, hence the second test.
    // The error code in the message is then 0x3000, which means no error.
    if (!eglChooseConfig(display_, configAttributes, &config, 1, &count) || count < 1)
        return fail("no RGBA8 pbuffer configuration for OpenGL ES 2.0");
    if (!eglBindAPI(EGL_OPENGL_ES_API))
        return fail("no OpenGL ES API");
    // Without this attribute EGL would make an OpenGL ES 1 context.
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    context_ = eglCreateContext(display_, config, EGL_NO_CONTEXT, contextAttributes);
    if (context_ == EGL_NO_CONTEXT)
        return fail("no OpenGL ES 2.0 context");
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    surface_ = eglCreatePbufferSurface(display_, config, surfaceAttributes);
    if (surface_ == EGL_NO_SURFACE)
        return fail("no pbuffer surface");
    if (!eglMakeCurrent(display_, surface_, surface_, context_))
        return fail("the context cannot be made current");
    return true;
}

void EglContext::destroy() {
    if (display_ == EGL_NO_DISPLAY)
        return;
    // Released first, because EGL puts off destroying a context or surface that is still current.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface_ != EGL_NO_SURFACE)
        eglDestroySurface(display_, surface_);
    if (context_ != EGL_NO_CONTEXT)
        eglDestroyContext(display_, context_);
    // Cleared so that a second call, such as the destructor's after an explicit destroy(), does
    // not destroy the same handles twice.
    surface_ = EGL_NO_SURFACE;
    context_ = EGL_NO_CONTEXT;
}

} // namespace glestest
