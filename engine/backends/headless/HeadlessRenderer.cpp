// The draw-nothing backend.
#include "engine/backends/headless/HeadlessRenderer.h"

#include "engine/render/ImageInfo.h"

namespace eng::headless {

// Keeps sizes and counts in place of pixels: a texture is made from the width and height in a
// file's header or from the caller's. Between beginFrame and endFrame, triangles and recorded
// calls gather in the current frame's fields; endFrame turns them into the last frame's results,
// which the getters return until the next endFrame.
RefPtr<Texture2D> HeadlessRenderer::loadTexture(const std::string& path) {
    ImageInfo info;
    if (!readImageInfo(path, info))
        return nullptr;
    return makeRef<Texture2D>(info.width, info.height);
}

RefPtr<Texture2D> HeadlessRenderer::createTextureFromRGBA(int width, int height,
                                                          const std::uint8_t*) {
    if (width <= 0 || height <= 0)
        return nullptr;
    return makeRef<Texture2D>(width, height);
}

namespace {
struct DecodedSize : DecodedImage {
    ImageInfo info;
};
} // namespace

ImageDecoder HeadlessRenderer::getImageDecoder() const {
    return [](const std::string& path) -> std::unique_ptr<DecodedImage> {
        auto decoded = std::make_unique<DecodedSize>();
        if (!readImageInfo(path, decoded->info))
            return nullptr;
        return decoded;
    };
}

RefPtr<Texture2D> HeadlessRenderer::createTexture(DecodedImage& image, const std::string&) {
    // Only images from this renderer's own decoder carry a DecodedSize; another kind gives null.
    auto* decoded = dynamic_cast<DecodedSize*>(&image);
    if (!decoded)
        return nullptr;
    return makeRef<Texture2D>(decoded->info.width, decoded->info.height);
}

void HeadlessRenderer::beginFrame(const Color4B&) {
    current_.clear();
    triangles_ = 0;
}

void HeadlessRenderer::drawTriangles(Texture2D* texture, const Vertex* vertices,
                                     std::size_t vertexCount, const std::uint16_t*,
                                     std::size_t indexCount, BlendMode blend) {
    // Counted whether or not recording is on; 6 indices add 2 triangles.
    triangles_ += indexCount / 3;
    if (recording_)
        current_.push_back(
            {texture, std::vector<Vertex>(vertices, vertices + vertexCount), indexCount, blend});
}

void HeadlessRenderer::endFrame() {
    ++frames_;
    trianglesLast_ = triangles_;
    // Without recording the swapped-in list is empty, so older draws don't linger.
    lastFrame_.swap(current_);
    current_.clear();
}

} // namespace eng::headless
