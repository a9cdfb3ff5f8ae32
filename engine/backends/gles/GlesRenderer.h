// The OpenGL ES 2.0 drawing backend: batched triangles into whatever context is current on the
// engine's thread. It makes no context and no window; the host does, and says when a context
// was lost and a new one is current.
#pragma once

#include "engine/render/FrameRecorder.h"
#include "engine/render/Renderer.h"
#include "engine/render/RgbaPicture.h"

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng::gles {

struct GlesDevice;
class GlesTexture;

class GlesRenderer : public eng::Renderer {
public:
    // Pictures are read with `decoder`. No GL call is made until onContextCreated.
    explicit GlesRenderer(RgbaDecoder decoder);
    // Deletes its GL objects when a context is still current.
    ~GlesRenderer() override;
    GlesRenderer(const GlesRenderer&) = delete;
    GlesRenderer& operator=(const GlesRenderer&) = delete;

    // A context is current on this thread: the first one, or a new one after the last was lost
    // with everything in it. Compiles the shaders and makes every live texture again from its
    // source; textures keep their objects, only the GL name inside them is new. False when the
    // shaders cannot be made (nothing is drawn then).
    bool onContextCreated();
    // The context is gone (or about to go): its GL names are forgotten, not deleted, and frames
    // run without drawing until the next onContextCreated.
    void onContextLost();
    bool hasContext() const;
    // The drawing surface's size in pixels: the viewport and the projection. Until it is set,
    // the viewport the context had when it was made current.
    void setSurfaceSize(int width, int height);
    void getSurfaceSize(int& width, int& height) const;

    RefPtr<Texture2D> loadTexture(const std::string& path) override;
    std::string getLastLoadError() const override { return lastLoadError_; }
    RefPtr<Texture2D> createTextureFromRGBA(int width, int height,
                                            const std::uint8_t* pixels) override;
    ImageDecoder getImageDecoder() const override;
    RefPtr<Texture2D> createTexture(DecodedImage& image, const std::string& path) override;
    bool updateTexture(Texture2D* texture, int x, int y, int width, int height,
                       const std::uint8_t* pixels, int pitch) override;
    void beginFrame(const Color4B& clearColor) override;
    void drawTriangles(Texture2D* texture, const Vertex* vertices, std::size_t vertexCount,
                       const std::uint16_t* indices, std::size_t indexCount,
                       BlendMode blend) override;
    // Draws the frame when it differs from the one drawn last; the host swaps buffers only
    // when getPresentedFrames grew, since a skipped frame leaves the back buffer as it was.
    void endFrame() override;

    // The next frame is drawn even if it is the same as the last one.
    void setRedrawNeeded() { frames_.setRedrawNeeded(); }
    bool isRedrawNeeded() const override { return frames_.isRedrawNeeded(); }
    std::size_t getPresentedFrames() const { return frames_.getPresentedFrames(); }
    std::size_t getSkippedFrames() const { return frames_.getSkippedFrames(); }
    // GL draw calls of the last frame drawn, and of every frame since the renderer was made.
    std::size_t getDrawCallsLastFrame() const { return drawCallsLast_; }
    std::size_t getDrawCallsTotal() const { return drawCallsTotal_; }
    // Reads the current framebuffer: RGBA rows from the top.
    bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const;

private:
    RefPtr<GlesTexture> makeTexture(int width, int height);
    void drawFrame();
    void drawBatch(const RecordedFrame& frame, std::size_t batch);

    std::shared_ptr<GlesDevice> device_;
    RgbaDecoder decoder_;
    FrameRecorder frames_;
    int surfaceWidth_ = 0, surfaceHeight_ = 0;
    bool inFrame_ = false;
    bool warnedNoContext_ = false;
    std::string lastLoadError_;
    std::vector<std::uint16_t> shortIndices_;
    std::vector<Vertex> unindexed_;
    std::size_t drawCallsLast_ = 0, drawCallsTotal_ = 0;
};

} // namespace eng::gles
