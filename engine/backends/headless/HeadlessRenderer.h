// A render backend that draws nothing: textures have their file's size, frames are counted, and
// draw calls can be recorded for tests that check what would be drawn.
#pragma once

#include "engine/render/Renderer.h"

#include <cstddef>
#include <vector>

namespace eng::headless {

class HeadlessRenderer : public Renderer {
public:
    struct DrawCall {
        Texture2D* texture; // compare only; may be gone after the frame
        std::vector<Vertex> vertices;
        std::size_t indexCount;
        BlendMode blend;
    };

    RefPtr<Texture2D> loadTexture(const std::string& path) override;
    RefPtr<Texture2D> createTextureFromRGBA(int width, int height,
                                            const std::uint8_t* pixels) override;
    // Reading a picture's size from its header is all the decoding there is here.
    ImageDecoder getImageDecoder() const override;
    RefPtr<Texture2D> createTexture(DecodedImage& image, const std::string& path) override;
    // Nothing to draw into: a picture keeps only its size.
    bool updateTexture(Texture2D*, int, int, int, int, const std::uint8_t*, int) override {
        return true;
    }
    void beginFrame(const Color4B& clearColor) override;
    void drawTriangles(Texture2D* texture, const Vertex* vertices, std::size_t vertexCount,
                       const std::uint16_t* indices, std::size_t indexCount,
                       BlendMode blend) override;
    void endFrame() override;

    // Recording keeps the draw calls of the last frame only.
    void setRecording(bool recording) { recording_ = recording; }
    const std::vector<DrawCall>& getLastFrameDraws() const { return lastFrame_; }
    std::size_t getFrameCount() const { return frames_; }
    std::size_t getTrianglesLastFrame() const { return trianglesLast_; }

private:
    bool recording_ = false;
    std::vector<DrawCall> current_, lastFrame_;
    std::size_t frames_ = 0;
    std::size_t triangles_ = 0, trianglesLast_ = 0;
};

} // namespace eng::headless
