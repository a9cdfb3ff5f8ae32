// The shader programs the OpenGL ES backend draws with: one for textured triangles, one for
// plain colour, both taking positions in pixels.
#pragma once

#include <GLES2/gl2.h>

namespace eng::gles {

struct GlesProgram {
    GLuint program = 0;
    GLint pixelToClip = -1; // uniform: scale from pixels to clip space
    GLint texture = -1;     // uniform sampler, textured program only
};

// The attribute locations both programs are linked with.
enum GlesAttribute : GLuint { kPositionAttribute = 0, kColorAttribute = 1, kTexCoordAttribute = 2 };

struct GlesShaders {
    GlesProgram textured;
    GlesProgram plain;

    // Compiles and links both programs in the current context; false (with the compiler's
    // message logged) when either fails.
    bool build();
    // Deletes them from the current context.
    void destroy();
    // Forgets them without touching GL: their context is gone and took them with it.
    void forget() { *this = GlesShaders(); }
};

} // namespace eng::gles
