// Drawing recorded frames with OpenGL ES 2.0, and making everything again in a new context.
#include "engine/backends/gles/GlesRenderer.h"

#include "engine/backends/gles/GlesShaders.h"
#include "engine/backends/gles/GlesTexture.h"
#include "engine/log/Log.h"
#include "engine/render/ImageInfo.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace eng::gles {

namespace {
constexpr const char* kTag = "GlesRenderer";
// Indices go to GL as 16-bit numbers (32-bit ones are an extension in OpenGL ES 2.0); a batch
// with more vertices than they can count is drawn without indices.
constexpr std::size_t kMaxIndexedVertices = std::size_t(std::numeric_limits<GLushort>::max()) + 1;

// A file decoded ahead of use, waiting for its texture.
struct DecodedRgba : DecodedImage {
    RgbaPicture picture;
};

// The same equations as the SDL backend's modes, colour and alpha apart: straight colours
// weighted by their alpha; the additive modes leave what is drawn's alpha as it was.
void applyBlend(BlendMode blend) {
    switch (blend) {
    case BlendMode::Additive:
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        break;
    case BlendMode::OneOne:
        glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
        break;
    default:
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    }
}

void pointAttributes(const void* base) {
    const auto* bytes = static_cast<const std::uint8_t*>(base);
    glVertexAttribPointer(kPositionAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          bytes + offsetof(Vertex, x));
    glVertexAttribPointer(kColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          bytes + offsetof(Vertex, color));
    glVertexAttribPointer(kTexCoordAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          bytes + offsetof(Vertex, u));
}

} // namespace

GlesRenderer::GlesRenderer(RgbaDecoder decoder)
    : device_(std::make_shared<GlesDevice>()), decoder_(std::move(decoder)) {}

GlesRenderer::~GlesRenderer() {
    if (device_->live) {
        for (GlesTexture* t : device_->textures) {
            GLuint handle = t->getHandle();
            if (handle)
                glDeleteTextures(1, &handle);
        }
        device_->shaders.destroy();
        const GLuint buffers[] = {device_->vertexBuffer, device_->indexBuffer};
        glDeleteBuffers(2, buffers);
    }
    for (GlesTexture* t : device_->textures)
        t->forget();
    device_->live = false;
}

bool GlesRenderer::onContextCreated() {
    onContextLost();
    if (!device_->shaders.build()) {
        log(LogLevel::Error, kTag, "no shaders: nothing is drawn until the next context");
        return false;
    }
    device_->live = true;
    glGenBuffers(1, &device_->vertexBuffer);
    glGenBuffers(1, &device_->indexBuffer);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &device_->maxTextureSize);
    if (surfaceWidth_ <= 0 || surfaceHeight_ <= 0) {
        GLint viewport[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_VIEWPORT, viewport);
        surfaceWidth_ = viewport[2];
        surfaceHeight_ = viewport[3];
    }
    std::size_t failed = 0;
    for (GlesTexture* t : device_->textures) {
        if (!t->remake(decoder_))
            ++failed;
    }
    if (failed)
        logf(LogLevel::Error, kTag, "%zu textures could not be made again", failed);
    warnedNoContext_ = false;
    frames_.setRedrawNeeded();
    return true;
}

void GlesRenderer::onContextLost() {
    for (GlesTexture* t : device_->textures)
        t->forget();
    device_->shaders.forget();
    device_->vertexBuffer = device_->indexBuffer = 0;
    device_->live = false;
}

bool GlesRenderer::hasContext() const {
    return device_->live;
}

void GlesRenderer::setSurfaceSize(int width, int height) {
    if (width == surfaceWidth_ && height == surfaceHeight_)
        return;
    surfaceWidth_ = width;
    surfaceHeight_ = height;
    frames_.setRedrawNeeded();
}

void GlesRenderer::getSurfaceSize(int& width, int& height) const {
    width = surfaceWidth_;
    height = surfaceHeight_;
}

RefPtr<GlesTexture> GlesRenderer::makeTexture(int width, int height) {
    return makeRef<GlesTexture>(device_, width, height);
}

// The texture cache says what failed, once per file; the reason is kept for it.
RefPtr<Texture2D> GlesRenderer::loadTexture(const std::string& path) {
    lastLoadError_.clear();
    RgbaPicture picture;
    std::string error;
    if (!decoder_ || !decoder_(path, picture, error)) {
        lastLoadError_ = "the picture cannot be decoded (" + error + ")";
        return nullptr;
    }
    auto texture = makeTexture(picture.width, picture.height);
    texture->sourcePath = path;
    if (device_->live && !texture->upload(picture.pixels.data())) {
        lastLoadError_ = "no texture can be made of it";
        return nullptr;
    }
    return texture;
}

ImageDecoder GlesRenderer::getImageDecoder() const {
    if (!decoder_)
        return nullptr;
    // Only the decoder is taken along, so the function works on any thread and after the
    // renderer is gone.
    return [decoder = decoder_](const std::string& path) -> std::unique_ptr<DecodedImage> {
        // A header claiming more than can be drawn is refused before the decoder allocates
        // for it, and a FIFO in a picture's place must not hang the worker.
        ImageInfo info;
        if (!TextureCache::checkPicture(path, info).empty())
            return nullptr; // the texture cache names it when a sprite asks for it
        auto decoded = std::make_unique<DecodedRgba>();
        std::string error;
        if (!decoder(path, decoded->picture, error))
            return nullptr;
        return decoded;
    };
}

RefPtr<Texture2D> GlesRenderer::createTexture(DecodedImage& image, const std::string& path) {
    auto* decoded = dynamic_cast<DecodedRgba*>(&image);
    if (!decoded || decoded->picture.width <= 0 || decoded->picture.height <= 0)
        return nullptr;
    auto texture = makeTexture(decoded->picture.width, decoded->picture.height);
    texture->sourcePath = path;
    if (device_->live && !texture->upload(decoded->picture.pixels.data())) {
        logf(LogLevel::Error, kTag, "cannot make a texture of %s", path.c_str());
        return nullptr;
    }
    return texture;
}

RefPtr<Texture2D> GlesRenderer::createTextureFromRGBA(int width, int height,
                                                      const std::uint8_t* pixels) {
    if (width <= 0 || height <= 0 || !pixels)
        return nullptr;
    auto texture = makeTexture(width, height);
    texture->sourcePixels.assign(pixels, pixels + std::size_t(width) * height * 4);
    if (device_->live && !texture->upload(pixels)) {
        logf(LogLevel::Error, kTag, "cannot make a %dx%d texture", width, height);
        return nullptr;
    }
    return texture;
}

bool GlesRenderer::updateTexture(Texture2D* texture, int x, int y, int width, int height,
                                 const std::uint8_t* pixels, int pitch) {
    if (!texture || !pixels)
        return false;
    // New pixels change what an unchanged frame would show.
    frames_.setRedrawNeeded();
    return static_cast<GlesTexture*>(texture)->updatePixels(x, y, width, height, pixels, pitch);
}

void GlesRenderer::beginFrame(const Color4B& clearColor) {
    inFrame_ = true;
    frames_.begin(clearColor);
}

void GlesRenderer::drawTriangles(Texture2D* texture, const Vertex* vertices,
                                 std::size_t vertexCount, const std::uint16_t* indices,
                                 std::size_t indexCount, BlendMode blend) {
    if (device_->live)
        frames_.add(texture, vertices, vertexCount, indices, indexCount, blend, getViewTransform());
}

void GlesRenderer::endFrame() {
    if (!inFrame_)
        return;
    inFrame_ = false;
    if (!device_->live) {
        // A host that has not made its surface yet (or drives the game without one) still
        // runs every frame of the game; only the drawing waits.
        if (!warnedNoContext_) {
            warnedNoContext_ = true;
            log(LogLevel::Info, kTag, "no drawing context yet: frames run without drawing");
        }
        return;
    }
    if (!frames_.shouldDraw(false))
        return;
    drawCallsLast_ = 0;
    drawFrame();
    frames_.markShown();
}

void GlesRenderer::drawFrame() {
    const RecordedFrame& frame = frames_.getFrame();
    glViewport(0, 0, surfaceWidth_, surfaceHeight_);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const Color4B& c = frame.clearColor;
    glClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (frame.batches.empty() || surfaceWidth_ <= 0 || surfaceHeight_ <= 0)
        return;

    // Every batch's indices count from its own first vertex, so they fit 16 bits whenever the
    // batch has few enough vertices.
    shortIndices_.resize(frame.indices.size());
    for (std::size_t b = 0; b < frame.batches.size(); ++b) {
        const RecordedFrame::Batch& batch = frame.batches[b];
        if (frame.getVertexEnd(b) - batch.firstVertex > kMaxIndexedVertices)
            continue;
        const std::size_t end = frame.getIndexEnd(b);
        for (std::size_t i = batch.firstIndex; i < end; ++i)
            shortIndices_[i] = GLushort(frame.indices[i]);
    }
    glBindBuffer(GL_ARRAY_BUFFER, device_->vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(frame.vertices.size() * sizeof(Vertex)),
                 frame.vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, device_->indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(shortIndices_.size() * sizeof(GLushort)),
                 shortIndices_.data(), GL_STREAM_DRAW);

    const GlesShaders& shaders = device_->shaders;
    for (const GlesProgram* p : {&shaders.textured, &shaders.plain}) {
        glUseProgram(p->program);
        glUniform2f(p->pixelToClip, 2.0f / float(surfaceWidth_), -2.0f / float(surfaceHeight_));
    }
    glActiveTexture(GL_TEXTURE0);
    glEnableVertexAttribArray(kPositionAttribute);
    glEnableVertexAttribArray(kColorAttribute);
    glEnableVertexAttribArray(kTexCoordAttribute);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    for (std::size_t b = 0; b < frame.batches.size(); ++b)
        drawBatch(frame, b);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void GlesRenderer::drawBatch(const RecordedFrame& frame, std::size_t b) {
    const RecordedFrame::Batch& batch = frame.batches[b];
    const std::size_t indexEnd = frame.getIndexEnd(b);
    const std::size_t vertexCount = frame.getVertexEnd(b) - batch.firstVertex;
    if (indexEnd <= batch.firstIndex)
        return;
    auto* texture = static_cast<GlesTexture*>(batch.texture);
    if (texture && !texture->getHandle())
        return; // a picture that could not be made in this context
    const GlesShaders& shaders = device_->shaders;
    glUseProgram(texture ? shaders.textured.program : shaders.plain.program);
    if (texture)
        glBindTexture(GL_TEXTURE_2D, texture->getHandle());
    applyBlend(batch.blend);

    const std::size_t indexCount = indexEnd - batch.firstIndex;
    if (vertexCount <= kMaxIndexedVertices) {
        pointAttributes(reinterpret_cast<const void*>(batch.firstVertex * sizeof(Vertex)));
        glDrawElements(GL_TRIANGLES, GLsizei(indexCount), GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(batch.firstIndex * sizeof(GLushort)));
    } else {
        unindexed_.clear();
        for (std::size_t i = batch.firstIndex; i < indexEnd; ++i)
            unindexed_.push_back(frame.vertices[batch.firstVertex + std::size_t(frame.indices[i])]);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        pointAttributes(unindexed_.data());
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(unindexed_.size()));
        glBindBuffer(GL_ARRAY_BUFFER, device_->vertexBuffer);
    }
    ++drawCallsLast_;
    ++drawCallsTotal_;
}

bool GlesRenderer::readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const {
    width = surfaceWidth_;
    height = surfaceHeight_;
    if (!device_->live || width <= 0 || height <= 0)
        return false;
    std::vector<std::uint8_t> bottomUp(std::size_t(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    clearGlErrors();
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    if (glGetError() != GL_NO_ERROR)
        return false;
    // GL counts rows from the bottom; the engine's pictures start at the top.
    const std::size_t row = std::size_t(width) * 4;
    rgba.resize(bottomUp.size());
    for (int y = 0; y < height; ++y)
        std::memcpy(&rgba[std::size_t(y) * row], &bottomUp[std::size_t(height - 1 - y) * row], row);
    return true;
}

} // namespace eng::gles
