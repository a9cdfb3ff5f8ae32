// Passing each call to both backends, with textures that hold one of each.
#include "tests/engine/backends/TwinRenderer.h"

namespace glestest {
namespace {

// Keeps two renderers in step by giving each one the same textures, vertices and frame calls. A
// texture handed out here wraps one texture from each backend; later calls unwrap the pair and
// pass each backend its own half. The unwrapping is an unchecked static_cast, so a texture passed
// back in must have been made by this renderer.
class TwinTexture : public eng::Texture2D {
public:
    // The base class is initialised before the members, so the size is read from a before a is
    // moved into gles.
    TwinTexture(eng::RefPtr<eng::Texture2D> a, eng::RefPtr<eng::Texture2D> b)
        : Texture2D(a->getPixelsWide(), a->getPixelsHigh()), gles(std::move(a)),
          software(std::move(b)) {}
    eng::RefPtr<eng::Texture2D> gles, software;
};

eng::RefPtr<eng::Texture2D> twin(eng::RefPtr<eng::Texture2D> a, eng::RefPtr<eng::Texture2D> b) {
    // If either backend failed, the caller gets a plain null and the half that did load is dropped
    // with the parameters, so no pair ever has a missing half.
    if (!a || !b)
        return nullptr;
    return eng::makeRef<TwinTexture>(std::move(a), std::move(b));
}

} // namespace

TwinRenderer::TwinRenderer(std::unique_ptr<eng::gles::GlesRenderer> gles,
                           std::unique_ptr<eng::sdl::SdlRenderer> software)
    : gles_(std::move(gles)), software_(std::move(software)) {}

eng::RefPtr<eng::Texture2D> TwinRenderer::loadTexture(const std::string& path) {
    return twin(gles_->loadTexture(path), software_->loadTexture(path));
}

std::string TwinRenderer::getLastLoadError() const {
    // Joined without a separator; if only one backend has an error, the text is that backend's
    // alone.
    return gles_->getLastLoadError() + software_->getLastLoadError();
}

eng::RefPtr<eng::Texture2D> TwinRenderer::createTextureFromRGBA(int width, int height,
                                                                const std::uint8_t* pixels) {
    return twin(gles_->createTextureFromRGBA(width, height, pixels),
                software_->createTextureFromRGBA(width, height, pixels));
}

bool TwinRenderer::updateTexture(eng::Texture2D* texture, int x, int y, int width, int height,
                                 const std::uint8_t* pixels, int pitch) {
    auto* t = static_cast<TwinTexture*>(texture);
    // Both updates run before the results are combined. Writing the calls directly around && would
    // skip the software one after a GLES failure and leave the halves with different pixels.
    const bool a = gles_->updateTexture(t->gles.get(), x, y, width, height, pixels, pitch);
    const bool b = software_->updateTexture(t->software.get(), x, y, width, height, pixels, pitch);
    return a && b;
}

void TwinRenderer::beginFrame(const eng::Color4B& clearColor) {
    for (eng::Renderer* r :
         {static_cast<eng::Renderer*>(gles_.get()), static_cast<eng::Renderer*>(software_.get())}) {
        // setViewTransform is not overridden, so the transform stays on this object until it is
        // copied to each backend here, ahead of that backend's beginFrame.
        r->setViewTransform(getViewTransform());
        r->beginFrame(clearColor);
    }
}

void TwinRenderer::drawTriangles(eng::Texture2D* texture, const eng::Vertex* vertices,
                                 std::size_t vertexCount, const std::uint16_t* indices,
                                 std::size_t indexCount, eng::BlendMode blend) {
    auto* t = static_cast<TwinTexture*>(texture);
    // A null texture is passed on as null to both backends, not unwrapped.
    gles_->drawTriangles(t ? t->gles.get() : nullptr, vertices, vertexCount, indices, indexCount,
                         blend);
    software_->drawTriangles(t ? t->software.get() : nullptr, vertices, vertexCount, indices,
                             indexCount, blend);
}

void TwinRenderer::endFrame() {
    gles_->endFrame();
    software_->endFrame();
}

} // namespace glestest
