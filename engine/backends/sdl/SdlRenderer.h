// The SDL drawing backend: batched SDL_RenderGeometry into a window or a software surface.
#pragma once

#include "engine/render/FrameRecorder.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace eng {
struct ImageInfo;
}

namespace eng::sdl {

struct RenderDevice;
class SdlTexture;

class SdlRenderer : public eng::Renderer {
public:
    // Draws through a renderer made for a window; the SdlRenderer destroys it when it goes.
    explicit SdlRenderer(SDL_Renderer* renderer);
    // Draws into a surface of its own, width × height pixels, with SDL's software renderer:
    // headless frames, screenshots and the rendering tests. None when SDL refuses.
    static std::unique_ptr<SdlRenderer> createSoftware(int width, int height);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    RefPtr<Texture2D> loadTexture(const std::string& path) override;
    std::string getLastLoadError() const override { return lastLoadError_; }
    RefPtr<Texture2D> createTextureFromRGBA(int width, int height,
                                            const std::uint8_t* pixels) override;
    ImageDecoder getImageDecoder() const override;
    std::function<void()> getDecoderThreadCleanup() const override;
    RefPtr<Texture2D> createTexture(DecodedImage& image, const std::string& path) override;
    bool updateTexture(Texture2D* texture, int x, int y, int width, int height,
                       const std::uint8_t* pixels, int pitch) override;
    void beginFrame(const Color4B& clearColor) override;
    void drawTriangles(Texture2D* texture, const Vertex* vertices, std::size_t vertexCount,
                       const std::uint16_t* indices, std::size_t indexCount,
                       BlendMode blend) override;
    void endFrame() override;

    // Off: frames are not rasterised at all (headless runs draw only the frames they capture),
    // and pictures loaded meanwhile are read from their files only when a captured frame first
    // draws them.
    void setRasterising(bool on) { rasterising_ = on; }
    bool isRasterising() const { return rasterising_; }
    // Saves the next frame to a PNG when it is complete, before it is shown.
    void requestCapture(const std::string& pngPath);
    // The outcome of the last capture: false when the file could not be written.
    bool lastCaptureSucceeded() const { return lastCaptureOk_; }
    // Reads what was last drawn: RGBA rows from the top.
    bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) const;
    bool savePng(const std::string& path) const;

    // The output size in pixels (a high-DPI window has more pixels than points).
    void getOutputSize(int& width, int& height) const;
    // A lost device takes every texture with it; this makes them again from their sources.
    void reloadTextures();
    // Draw calls of the last frame drawn.
    std::size_t getDrawCallsLastFrame() const { return drawCallsLast_; }
    // The next frame is drawn and shown even if it is the same as the one on screen (the
    // window was uncovered or resized, and what it showed is gone).
    void setRedrawNeeded() { frames_.setRedrawNeeded(); }
    bool isRedrawNeeded() const override {
        return frames_.isRedrawNeeded() || !capturePath_.empty();
    }
    // Frames drawn and shown, and frames left out because they showed nothing new.
    std::size_t getPresentedFrames() const { return frames_.getPresentedFrames(); }
    std::size_t getSkippedFrames() const { return frames_.getSkippedFrames(); }

    // The frame on screen as the runs of triangles it was drawn with (positions in pixels),
    // for measuring the engine against the same triangles sent straight to SDL. Good until the
    // next frame.
    struct ShownBatch {
        SDL_Texture* texture;
        int blendMode; // an SDL_BlendMode
        const Vertex* vertices;
        int vertexCount;
        const int* indices;
        int indexCount;
    };
    std::vector<ShownBatch> getShownFrame() const;
    SDL_Renderer* getSdlRenderer() const;

private:
    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* ownSurface);
    bool isDrawing() const;
    RefPtr<Texture2D> makeDeferred(const std::string& path, const ImageInfo& info);

    void replay();
    void submit(const RecordedFrame::Batch& batch, std::size_t vertexCount, std::size_t indexCount);

    std::shared_ptr<RenderDevice> device_;
    SDL_Surface* surface_ = nullptr; // software target, owned
    bool rasterising_ = true;
    bool inFrame_ = false;

    FrameRecorder frames_;

    std::string capturePath_;
    bool lastCaptureOk_ = true;
    std::string lastLoadError_;
    std::size_t drawCallsLast_ = 0;
};

} // namespace eng::sdl
