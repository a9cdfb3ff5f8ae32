// Compiling the two small programs of the OpenGL ES backend.
#include "engine/backends/gles/GlesShaders.h"

#include "engine/log/Log.h"

#include <string>

namespace eng::gles {
namespace {

// Builds the two GL programs and stores their names and uniform locations. Both link the same
// vertex shader, so they share one vertex layout and one pixel-to-clip scale and differ only in
// the fragment stage. build() calls link() per program, which calls compile() per stage; when a
// step reports failure, build() deletes what was made and both programs read 0 again.
constexpr const char* kTag = "GlesRenderer";

// Positions arrive in pixels, y down from the top of the surface, as the frame was recorded.
constexpr const char* kVertexShader = R"(
uniform vec2 u_pixelToClip;
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = vec4(a_position * u_pixelToClip + vec2(-1.0, 1.0), 0.0, 1.0);
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

// Colours stay straight (not premultiplied) through to the blend stage, as the SDL backend's.
constexpr const char* kTexturedFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

constexpr const char* kPlainFragmentShader = R"(
precision mediump float;
varying lowp vec4 v_color;
void main() {
    gl_FragColor = v_color;
}
)";

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // At least one byte, so GL has room for a terminator even when it reports no log.
    std::string text(std::size_t(length > 0 ? length : 1), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, GLsizei(text.size()), nullptr, text.data());
    else
        glGetShaderInfoLog(object, GLsizei(text.size()), nullptr, text.data());
    // Going through c_str() cuts the text at the first null, dropping the terminator that GL
    // counts in the length.
    return text.c_str();
}

GLuint compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    if (!shader)
        return 0;
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        logf(LogLevel::Error, kTag, "a shader does not compile: %s",
             infoLog(shader, false).c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

bool link(GlesProgram& out, const char* fragmentSource) {
    GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
    // Skipped when the vertex shader failed, so fs == 0 covers either failure and only vs can be
    // left to delete.
    GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragmentSource) : 0;
    if (!fs) {
        if (vs)
            glDeleteShader(vs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Locations take effect at link time, so they are bound before glLinkProgram.
    glBindAttribLocation(program, kPositionAttribute, "a_position");
    glBindAttribLocation(program, kColorAttribute, "a_color");
    glBindAttribLocation(program, kTexCoordAttribute, "a_texCoord");
    glLinkProgram(program);
    // The program keeps what it needs; the shaders go once it is linked.
    glDeleteShader(vs);
    // Still attached, the shaders are only marked for deletion; GL frees them together with the
    // program.
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        logf(LogLevel::Error, kTag, "a shader program does not link: %s",
             infoLog(program, true).c_str());
        glDeleteProgram(program);
        return false;
    }
    out.program = program;
    // The vertex shader adds (-1, 1), so the scale has to be (2/width, -2/height): at 800x600,
    // pixel (400, 300) becomes (1-1, -1+1), the centre.
    out.pixelToClip = glGetUniformLocation(program, "u_pixelToClip");
    out.texture = glGetUniformLocation(program, "u_texture");
    return true;
}

} // namespace

bool GlesShaders::build() {
    // Names are overwritten without being deleted, so earlier programs must go through destroy()
    // or forget() first.
    if (!link(textured, kTexturedFragmentShader) || !link(plain, kPlainFragmentShader)) {
        destroy();
        return false;
    }
    // glUniform1i writes to the program in use, hence this call first. The sampler keeps texture
    // unit 0 until the next link.
    glUseProgram(textured.program);
    glUniform1i(textured.texture, 0);
    return true;
}

void GlesShaders::destroy() {
    for (GlesProgram* p : {&textured, &plain}) {
        if (p->program)
            glDeleteProgram(p->program);
    }
    forget();
}

} // namespace eng::gles
