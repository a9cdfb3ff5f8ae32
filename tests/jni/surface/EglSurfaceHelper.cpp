// The test host's stand-in for a GLSurfaceView's EGL work: an OpenGL ES 2.0 context made
// current on the calling thread (Mesa's llvmpipe, off screen), destroyed and made anew as a
// device does when the app comes back from the background, and the pixels read back from it.
// Loaded by the Java host beside libtilmoran.so; the game's library knows nothing of it.
#include "tests/engine/backends/EglContext.h"

#include <GLES2/gl2.h>
#include <jni.h>

#include <cstring>
#include <vector>

namespace {

// Never freed: the JVM ends the process without running into our destructors in order.
glestest::EglContext& context() {
    static auto* made = new glestest::EglContext();
    return *made;
}

} // namespace

extern "C" {

// Null when a context of width × height is current; otherwise why not.
JNIEXPORT jstring JNICALL Java_tilmorantest_EglSurface_create(JNIEnv* env, jclass, jint width,
                                                              jint height) {
    if (context().create(width, height))
        return nullptr;
    return env->NewStringUTF(context().getError().c_str());
}

JNIEXPORT void JNICALL Java_tilmorantest_EglSurface_destroy(JNIEnv*, jclass) {
    context().destroy();
}

// The current framebuffer as RGBA rows from the top; null when GL cannot read it.
JNIEXPORT jbyteArray JNICALL Java_tilmorantest_EglSurface_readPixels(JNIEnv* env, jclass,
                                                                     jint width, jint height) {
    if (width <= 0 || height <= 0)
        return nullptr;
    const std::size_t row = std::size_t(width) * 4;
    std::vector<std::uint8_t> bottomUp(row * std::size_t(height));
    while (glGetError() != GL_NO_ERROR) {
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    if (glGetError() != GL_NO_ERROR)
        return nullptr;
    std::vector<std::uint8_t> topDown(bottomUp.size());
    for (int y = 0; y < height; ++y)
        std::memcpy(&topDown[std::size_t(y) * row], &bottomUp[std::size_t(height - 1 - y) * row],
                    row);
    jbyteArray out = env->NewByteArray(jsize(topDown.size()));
    if (!out)
        return nullptr;
    env->SetByteArrayRegion(out, 0, jsize(topDown.size()),
                            reinterpret_cast<const jbyte*>(topDown.data()));
    return out;
}

} // extern "C"
