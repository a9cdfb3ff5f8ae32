// A renderer that hands every call to two backends, the OpenGL ES one and SDL's software one,
// so both draw exactly the same frames of a running game and their pictures can be compared.
#pragma once

#include "engine/backends/gles/GlesRenderer.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/render/Renderer.h"

#include <memory>

namespace glestest {

class TwinRenderer : public eng::Renderer {
public:
    TwinRenderer(std::unique_ptr<eng::gles::GlesRenderer> gles,
                 std::unique_ptr<eng::sdl::SdlRenderer> software);

    eng::gles::GlesRenderer& gles() { return *gles_; }
    eng::sdl::SdlRenderer& software() { return *software_; }

    eng::RefPtr<eng::Texture2D> loadTexture(const std::string& path) override;
    std::string getLastLoadError() const override;
    eng::RefPtr<eng::Texture2D> createTextureFromRGBA(int width, int height,
                                                      const std::uint8_t* pixels) override;
    bool updateTexture(eng::Texture2D* texture, int x, int y, int width, int height,
                       const std::uint8_t* pixels, int pitch) override;
    void beginFrame(const eng::Color4B& clearColor) override;
    void drawTriangles(eng::Texture2D* texture, const eng::Vertex* vertices,
                       std::size_t vertexCount, const std::uint16_t* indices,
                       std::size_t indexCount, eng::BlendMode blend) override;
    void endFrame() override;

private:
    std::unique_ptr<eng::gles::GlesRenderer> gles_;
    std::unique_ptr<eng::sdl::SdlRenderer> software_;
};

} // namespace glestest
