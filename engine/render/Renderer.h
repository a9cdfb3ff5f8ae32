// The drawing interface every render backend implements (SDL window, software surface, none).
#pragma once

#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Types.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace eng {

// A picture read and decoded from its file, not yet a texture.
class DecodedImage {
public:
    virtual ~DecodedImage() = default;
};

// Reads and decodes an image file; safe to call on any thread, also after the renderer that
// handed it out is gone. None when the file cannot be read.
using ImageDecoder = std::function<std::unique_ptr<DecodedImage>(const std::string& path)>;

// Nodes draw by submitting triangles in design space; the backend maps them to pixels with the
// view transform and may batch consecutive calls that share a texture and blend mode.
class Renderer {
public:
    virtual ~Renderer() = default;

    // Loads an image file; none when it cannot be read, and getLastLoadError says why.
    virtual RefPtr<Texture2D> loadTexture(const std::string& path) = 0;
    virtual std::string getLastLoadError() const { return {}; }
    // A picture made in memory (text, generated images): width × height RGBA pixels, rows from
    // the top, not premultiplied.
    virtual RefPtr<Texture2D> createTextureFromRGBA(int width, int height,
                                                    const std::uint8_t* pixels) = 0;

    // Decoding apart from making the texture, so files can be decoded off the main thread.
    // None when the backend cannot (pictures are then loaded with loadTexture).
    virtual ImageDecoder getImageDecoder() const { return nullptr; }
    // Run on a thread that used the decoder, as it ends: what the decoding library keeps for
    // each thread (an error text) is freed, which it does by itself only for threads it made.
    virtual std::function<void()> getDecoderThreadCleanup() const { return nullptr; }
    // A texture of a picture the decoder made; none when it cannot be made.
    virtual RefPtr<Texture2D> createTexture(DecodedImage& image, const std::string& path) {
        (void)image, (void)path;
        return nullptr;
    }

    // Replaces a rectangle of a picture made by createTextureFromRGBA with new pixels (RGBA,
    // `pitch` bytes from one row to the next). False when the backend cannot, and the caller
    // makes the picture again instead.
    virtual bool updateTexture(Texture2D* texture, int x, int y, int width, int height,
                               const std::uint8_t* pixels, int pitch) {
        (void)texture, (void)x, (void)y, (void)width, (void)height, (void)pixels, (void)pitch;
        return false;
    }

    virtual void beginFrame(const Color4B& clearColor) = 0;
    // texture may be null for plain colour; indices are into `vertices`, three per triangle.
    virtual void drawTriangles(Texture2D* texture, const Vertex* vertices, std::size_t vertexCount,
                               const std::uint16_t* indices, std::size_t indexCount,
                               BlendMode blend) = 0;
    virtual void endFrame() = 0;
    // The next frame must be drawn even if nothing in the scene changed (what the window
    // showed is gone).
    virtual bool isRedrawNeeded() const { return false; }

    void setViewTransform(const ViewTransform& view) { view_ = view; }
    const ViewTransform& getViewTransform() const { return view_; }

private:
    ViewTransform view_;
};

} // namespace eng
