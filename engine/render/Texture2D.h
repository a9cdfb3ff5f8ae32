// A picture a render backend can draw from; backends derive from it to hold their own handle.
#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Size.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace eng {

class Texture2D : public Ref {
public:
    Texture2D(int pixelsWide, int pixelsHigh)
        : width_(pixelsWide), height_(pixelsHigh), serial_(++lastSerial_) {}

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // The size a sprite of the whole picture has: one design unit per pixel.
    Size getContentSize() const { return Size(float(width_), float(height_)); }

    // Where it came from, for the cache and for messages; empty for generated pictures.
    const std::string& getPath() const { return path_; }
    void setPath(std::string path) { path_ = std::move(path); }

    // Tells textures apart across frames: a new texture may reuse a freed one's address.
    std::uint64_t getSerial() const { return serial_; }

    // Stands in for a picture that could not be loaded.
    bool isPlaceholder() const { return placeholder_; }
    void setPlaceholder(bool placeholder) { placeholder_ = placeholder; }

protected:
    ~Texture2D() override = default;

private:
    int width_;
    int height_;
    std::uint64_t serial_;
    std::string path_;
    bool placeholder_ = false;
    inline static std::atomic<std::uint64_t> lastSerial_{0};
};

} // namespace eng
