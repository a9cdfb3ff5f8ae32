// A texture of the OpenGL ES backend: the GL name it has in the current context and the source
// it is made again from in the next one.
#pragma once

#include "engine/backends/gles/GlesShaders.h"
#include "engine/render/RgbaPicture.h"
#include "engine/render/Texture2D.h"

#include <GLES2/gl2.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng::gles {

class GlesTexture;

// What the renderer and its textures share: a texture may outlive the renderer (a node kept
// alive somewhere), and must then touch neither GL nor the renderer's list.
struct GlesDevice {
    bool live = false; // a context is current and holds the objects below
    GlesShaders shaders;
    GLuint vertexBuffer = 0, indexBuffer = 0;
    GLint maxTextureSize = 0;
    std::vector<GlesTexture*> textures;
};

// What a texture is made again from when the context is lost. A picture read from a file keeps
// only its path: the file is still there, and keeping its pixels would double the memory of
// every picture for an event that comes once per return from the background. A picture made in
// memory (a generated image, a glyph page) keeps its pixels, because nothing else can make it
// again: its maker may have let its own copy go, and the renderer has no way to ask for it.
class GlesTexture : public Texture2D {
public:
    GlesTexture(std::shared_ptr<GlesDevice> device, int width, int height);

    GLuint getHandle() const { return handle_; }

    std::string sourcePath;
    std::vector<std::uint8_t> sourcePixels;

    // Makes the GL texture of the whole picture, replacing the one it had.
    bool upload(const std::uint8_t* pixels);
    // A rectangle of a picture made from pixels, in its source and in the texture.
    bool updatePixels(int x, int y, int w, int h, const std::uint8_t* pixels, int pitch);
    // The texture of a new context, from the source kept.
    bool remake(const RgbaDecoder& decoder);
    // Its context is gone and took the GL texture with it.
    void forget() { handle_ = 0; }

protected:
    ~GlesTexture() override;

private:
    void destroyHandle();

    std::shared_ptr<GlesDevice> device_;
    GLuint handle_ = 0;
};

// Errors left by earlier calls (the host's among them) must not be taken for the next call's.
void clearGlErrors();

} // namespace eng::gles
