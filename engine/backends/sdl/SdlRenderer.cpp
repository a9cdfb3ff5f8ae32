// Batched SDL_RenderGeometry drawing, textures that come back after a lost device, PNG capture.
#include "engine/backends/sdl/SdlRenderer.h"

#include "engine/backends/sdl/SdlPictureFiles.h"
#include "engine/log/Log.h"
#include "engine/render/ImageInfo.h"
#include "engine/render/TextureCache.h"
#include "engine/store/AtomicFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace eng::sdl {

// The engine's vertex was laid out to be an SDL_Vertex, so a batch goes to SDL without a copy.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(Vertex, x) == offsetof(SDL_Vertex, position));
static_assert(offsetof(Vertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {
constexpr const char* kTag = "SdlRenderer";
} // namespace

// What the renderer and its textures share: a texture may outlive the renderer (a node kept
// alive somewhere), and must then neither touch SDL nor the renderer's list.
struct RenderDevice {
    SDL_Renderer* renderer = nullptr;
    std::vector<SdlTexture*> textures;
    bool oneOneSupported = true;
    bool warnedOneOne = false;
};

namespace {

// A decoded file: an RGBA surface, freed with it.
class DecodedSurface : public DecodedImage {
public:
    explicit DecodedSurface(SDL_Surface* s) : surface(s) {}
    ~DecodedSurface() override {
        if (surface)
            SDL_FreeSurface(surface);
    }
    DecodedSurface(const DecodedSurface&) = delete;
    DecodedSurface& operator=(const DecodedSurface&) = delete;
    SDL_Surface* surface;
};

// A picture known only by its header: for a renderer that is not drawing, whose textures are
// read when a frame first needs their pixels.
struct DecodedHeader : DecodedImage {
    ImageInfo info;
};

} // namespace

class SdlTexture : public Texture2D {
public:
    SdlTexture(std::shared_ptr<RenderDevice> device, int w, int h)
        : Texture2D(w, h), device_(std::move(device)) {
        device_->textures.push_back(this);
    }

    SDL_Texture* handle() const { return handle_; }

    // Sources to make the SDL texture again from: a file, or the pixels it was made of.
    std::string sourcePath;
    std::vector<std::uint8_t> sourcePixels;

    bool upload(SDL_Surface* rgba) {
        destroyHandle();
        if (!device_->renderer)
            return false;
        handle_ = SDL_CreateTextureFromSurface(device_->renderer, rgba);
        if (!handle_)
            return false;
        SDL_SetTextureScaleMode(handle_, SDL_ScaleModeLinear);
        return true;
    }

    bool uploadPixels(const std::uint8_t* pixels) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<std::uint8_t*>(pixels), getPixelsWide(), getPixelsHigh(), 32,
            getPixelsWide() * 4, SDL_PIXELFORMAT_RGBA32);
        if (!s)
            return false;
        bool ok = upload(s);
        SDL_FreeSurface(s);
        return ok;
    }

    // A rectangle of a picture made from pixels, in the texture and in its source.
    bool updatePixels(int x, int y, int w, int h, const std::uint8_t* pixels, int pitch) {
        if (sourcePixels.empty() || x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > getPixelsWide() ||
            y + h > getPixelsHigh())
            return false;
        const std::size_t rowBytes = std::size_t(getPixelsWide()) * 4;
        for (int row = 0; row < h; ++row)
            std::memcpy(&sourcePixels[std::size_t(y + row) * rowBytes + std::size_t(x) * 4],
                        pixels + std::size_t(row) * pitch, std::size_t(w) * 4);
        if (!handle_)
            return true;
        const SDL_Rect rect{x, y, w, h};
        return SDL_UpdateTexture(handle_, &rect, pixels, pitch) == 0;
    }

    // Read from its file when first drawn (a renderer that draws only the frames it captures
    // need not decode every picture).
    bool deferred = false;
    bool ensureLoaded() {
        if (!deferred)
            return true;
        deferred = false;
        if (reload())
            return true;
        logf(LogLevel::Error, kTag, "cannot read the image %s: %s", sourcePath.c_str(),
             IMG_GetError());
        return false;
    }

    bool reload() {
        if (!sourcePath.empty()) {
            SDL_Surface* s = loadRgbaSurface(sourcePath);
            if (!s)
                return false;
            bool ok = upload(s);
            SDL_FreeSurface(s);
            return ok;
        }
        if (!sourcePixels.empty())
            return uploadPixels(sourcePixels.data());
        return false;
    }

    // The renderer is going: SDL frees its textures with it.
    void detach() { handle_ = nullptr; }

protected:
    ~SdlTexture() override {
        destroyHandle();
        auto& list = device_->textures;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }

private:
    void destroyHandle() {
        if (handle_ && device_->renderer)
            SDL_DestroyTexture(handle_);
        handle_ = nullptr;
    }

    std::shared_ptr<RenderDevice> device_;
    SDL_Texture* handle_ = nullptr;
};

namespace {

SDL_BlendMode oneOneMode() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
}

SDL_BlendMode sdlBlendMode(const RenderDevice& device, BlendMode blend) {
    if (blend == BlendMode::Additive)
        return SDL_BLENDMODE_ADD; // colour: source alpha, one; alpha kept
    if (blend == BlendMode::OneOne)
        return device.oneOneSupported ? oneOneMode() : SDL_BLENDMODE_ADD;
    return SDL_BLENDMODE_BLEND;
}

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : SdlRenderer(renderer, nullptr) {}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* ownSurface)
    : device_(std::make_shared<RenderDevice>()), surface_(ownSurface) {
    device_->renderer = renderer;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createSoftware(int width, int height) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        logf(LogLevel::Error, kTag, "cannot make a %dx%d surface: %s", width, height,
             SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        logf(LogLevel::Error, kTag, "no software renderer: %s", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, surface));
}

SdlRenderer::~SdlRenderer() {
    for (SdlTexture* t : device_->textures)
        t->detach();
    if (device_->renderer)
        SDL_DestroyRenderer(device_->renderer);
    device_->renderer = nullptr;
    if (surface_)
        SDL_FreeSurface(surface_);
}

// The texture cache says what failed, once per file; the reason is kept for it.
RefPtr<Texture2D> SdlRenderer::loadTexture(const std::string& path) {
    lastLoadError_.clear();
    if (!rasterising_) {
        ImageInfo info;
        if (readImageInfo(path, info))
            return makeDeferred(path, info);
    }
    SDL_Surface* s = loadRgbaSurface(path);
    if (!s) {
        lastLoadError_ = std::string("the picture cannot be decoded (") + IMG_GetError() + ")";
        return nullptr;
    }
    auto texture = makeRef<SdlTexture>(device_, s->w, s->h);
    texture->sourcePath = path;
    bool ok = texture->upload(s);
    SDL_FreeSurface(s);
    if (!ok) {
        lastLoadError_ = std::string("no texture can be made of it (") + SDL_GetError() + ")";
        return nullptr;
    }
    return texture;
}

RefPtr<Texture2D> SdlRenderer::makeDeferred(const std::string& path, const ImageInfo& info) {
    auto texture = makeRef<SdlTexture>(device_, info.width, info.height);
    texture->sourcePath = path;
    texture->deferred = true;
    return texture;
}

std::function<void()> SdlRenderer::getDecoderThreadCleanup() const {
    // SDL keeps the last error of each thread; a picture that failed to decode left one.
    return [] { SDL_TLSCleanup(); };
}

ImageDecoder SdlRenderer::getImageDecoder() const {
    if (!rasterising_) {
        return [](const std::string& path) -> std::unique_ptr<DecodedImage> {
            auto header = std::make_unique<DecodedHeader>();
            if (!TextureCache::checkPicture(path, header->info).empty())
                return nullptr; // the texture cache names it when a sprite asks for it
            return header;
        };
    }
    // Decoding into a surface touches no renderer, so it may run on any thread.
    return [](const std::string& path) -> std::unique_ptr<DecodedImage> {
        // A header claiming more than can be drawn is refused before the decoder allocates
        // for it, and a FIFO in a picture's place must not hang the worker.
        ImageInfo info;
        if (!TextureCache::checkPicture(path, info).empty())
            return nullptr; // the texture cache names it when a sprite asks for it
        // In the file's own pixel format: the texture is made from any, and a converted copy
        // would double the memory a big picture takes for a moment.
        SDL_Surface* s = IMG_Load(path.c_str());
        if (!s)
            return nullptr;
        return std::make_unique<DecodedSurface>(s);
    };
}

RefPtr<Texture2D> SdlRenderer::createTexture(DecodedImage& image, const std::string& path) {
    if (auto* header = dynamic_cast<DecodedHeader*>(&image))
        return makeDeferred(path, header->info);
    auto* decoded = dynamic_cast<DecodedSurface*>(&image);
    if (!decoded || !decoded->surface)
        return nullptr;
    auto texture = makeRef<SdlTexture>(device_, decoded->surface->w, decoded->surface->h);
    texture->sourcePath = path;
    if (!texture->upload(decoded->surface)) {
        logf(LogLevel::Error, kTag, "cannot make a texture of %s: %s", path.c_str(),
             SDL_GetError());
        return nullptr;
    }
    return texture;
}

RefPtr<Texture2D> SdlRenderer::createTextureFromRGBA(int width, int height,
                                                     const std::uint8_t* pixels) {
    if (width <= 0 || height <= 0 || !pixels)
        return nullptr;
    auto texture = makeRef<SdlTexture>(device_, width, height);
    texture->sourcePixels.assign(pixels, pixels + std::size_t(width) * height * 4);
    if (!texture->uploadPixels(pixels)) {
        logf(LogLevel::Error, kTag, "cannot make a %dx%d texture: %s", width, height,
             SDL_GetError());
        return nullptr;
    }
    return texture;
}

bool SdlRenderer::updateTexture(Texture2D* texture, int x, int y, int width, int height,
                                const std::uint8_t* pixels, int pitch) {
    if (!texture || !pixels)
        return false;
    // New pixels change what an unchanged frame would show.
    frames_.setRedrawNeeded();
    return static_cast<SdlTexture*>(texture)->updatePixels(x, y, width, height, pixels, pitch);
}

void SdlRenderer::reloadTextures() {
    std::size_t failed = 0;
    for (SdlTexture* t : device_->textures) {
        if (!t->deferred && !t->reload())
            ++failed;
    }
    if (failed)
        logf(LogLevel::Error, kTag, "%zu textures could not be made again", failed);
    frames_.setRedrawNeeded();
}

bool SdlRenderer::isDrawing() const {
    return rasterising_ || !capturePath_.empty();
}

void SdlRenderer::beginFrame(const Color4B& clearColor) {
    inFrame_ = true;
    frames_.begin(clearColor);
}

void SdlRenderer::drawTriangles(Texture2D* texture, const Vertex* vertices, std::size_t vertexCount,
                                const std::uint16_t* indices, std::size_t indexCount,
                                BlendMode blend) {
    if (isDrawing())
        frames_.add(texture, vertices, vertexCount, indices, indexCount, blend, getViewTransform());
}

void SdlRenderer::replay() {
    SDL_Renderer* r = device_->renderer;
    const RecordedFrame& frame = frames_.getFrame();
    const Color4B& c = frame.clearColor;
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    SDL_RenderClear(r);
    for (std::size_t i = 0; i < frame.batches.size(); ++i) {
        const RecordedFrame::Batch& b = frame.batches[i];
        const std::size_t indexEnd = frame.getIndexEnd(i);
        if (indexEnd > b.firstIndex)
            submit(b, frame.getVertexEnd(i) - b.firstVertex, indexEnd - b.firstIndex);
    }
}

std::vector<SdlRenderer::ShownBatch> SdlRenderer::getShownFrame() const {
    std::vector<ShownBatch> out;
    const RecordedFrame& f = frames_.getShown();
    for (std::size_t i = 0; i < f.batches.size(); ++i) {
        const RecordedFrame::Batch& b = f.batches[i];
        auto* texture = static_cast<SdlTexture*>(b.texture);
        out.push_back({texture ? texture->handle() : nullptr, int(sdlBlendMode(*device_, b.blend)),
                       &f.vertices[b.firstVertex], int(f.getVertexEnd(i) - b.firstVertex),
                       &f.indices[b.firstIndex], int(f.getIndexEnd(i) - b.firstIndex)});
    }
    return out;
}

SDL_Renderer* SdlRenderer::getSdlRenderer() const {
    return device_->renderer;
}

void SdlRenderer::submit(const RecordedFrame::Batch& batch, std::size_t vertexCount,
                         std::size_t indexCount) {
    SDL_Renderer* r = device_->renderer;
    auto* texture = static_cast<SdlTexture*>(batch.texture);
    if (texture)
        texture->ensureLoaded();
    SDL_Texture* handle = texture ? texture->handle() : nullptr;

    const SDL_BlendMode mode = sdlBlendMode(*device_, batch.blend);

    auto applyMode = [&](SDL_BlendMode m) {
        return handle ? SDL_SetTextureBlendMode(handle, m) : SDL_SetRenderDrawBlendMode(r, m);
    };
    if (applyMode(mode) != 0 && batch.blend == BlendMode::OneOne) {
        // SDL's software renderer knows only its built-in modes; additive is the nearest.
        device_->oneOneSupported = false;
        if (!device_->warnedOneOne) {
            device_->warnedOneOne = true;
            log(LogLevel::Info, kTag, "one/one blending not supported here; drawing it additive");
        }
        applyMode(SDL_BLENDMODE_ADD);
    }
    const RecordedFrame& frame = frames_.getFrame();
    if (SDL_RenderGeometry(
            r, handle, reinterpret_cast<const SDL_Vertex*>(&frame.vertices[batch.firstVertex]),
            int(vertexCount), &frame.indices[batch.firstIndex], int(indexCount)) == 0)
        ++drawCallsLast_;
}

void SdlRenderer::endFrame() {
    if (!inFrame_)
        return;
    inFrame_ = false;
    if (!isDrawing()) {
        drawCallsLast_ = 0;
        return;
    }
    // A frame that would show what is already on screen is not drawn again: an idle game
    // costs next to nothing. A capture always draws.
    const bool capturing = !capturePath_.empty();
    if (!frames_.shouldDraw(capturing))
        return;
    drawCallsLast_ = 0;
    replay();
    if (capturing) {
        lastCaptureOk_ = savePng(capturePath_);
        capturePath_.clear();
    }
    SDL_RenderPresent(device_->renderer);
    frames_.markShown();
}

void SdlRenderer::requestCapture(const std::string& pngPath) {
    capturePath_ = pngPath;
}

void SdlRenderer::getOutputSize(int& width, int& height) const {
    width = height = 0;
    SDL_GetRendererOutputSize(device_->renderer, &width, &height);
}

bool SdlRenderer::readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const {
    SDL_Renderer* r = device_->renderer;
    // A window scaled to a logical size reads only its scaled viewport; for the whole picture
    // (bars included) the scaling is lifted while reading and put back after.
    int logicalW = 0, logicalH = 0;
    SDL_RenderGetLogicalSize(r, &logicalW, &logicalH);
    if (logicalW > 0)
        SDL_RenderSetLogicalSize(r, 0, 0);
    getOutputSize(width, height);
    bool ok = false;
    if (width > 0 && height > 0) {
        rgba.assign(std::size_t(width) * height * 4, 0);
        ok = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) == 0;
    }
    if (logicalW > 0)
        SDL_RenderSetLogicalSize(r, logicalW, logicalH);
    return ok;
}

bool SdlRenderer::savePng(const std::string& path) const {
    std::vector<std::uint8_t> pixels;
    int w = 0, h = 0;
    if (!readPixels(pixels, w, h)) {
        logf(LogLevel::Error, kTag, "cannot read the frame: %s", SDL_GetError());
        return false;
    }
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s)
        return false;
    // Only a regular file, opened without waiting: a FIFO at the path would hold the frame.
    std::string why;
    const int fd = atomicfile::openOutputFile(path, 0644, why);
    std::FILE* file = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (fd >= 0 && file == nullptr) {
        why = std::strerror(errno);
        ::close(fd);
    }
    SDL_RWops* out = file != nullptr ? SDL_RWFromFP(file, SDL_TRUE) : nullptr;
    if (file != nullptr && out == nullptr) {
        why = SDL_GetError();
        std::fclose(file);
    }
    bool ok = out != nullptr && IMG_SavePNG_RW(s, out, 1) == 0;
    if (out != nullptr && !ok)
        why = IMG_GetError();
    if (!ok)
        logf(LogLevel::Error, kTag, "cannot write %s: %s", path.c_str(), why.c_str());
    SDL_FreeSurface(s);
    return ok;
}

} // namespace eng::sdl
