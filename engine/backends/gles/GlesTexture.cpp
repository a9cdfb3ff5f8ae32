// Making, updating and remaking the OpenGL ES backend's textures.
#include "engine/backends/gles/GlesTexture.h"

#include <algorithm>
#include <cstring>

namespace eng::gles {

void clearGlErrors() {
    // GL keeps one flag per kind of error, so a few reads take them all.
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
    }
}

GlesTexture::GlesTexture(std::shared_ptr<GlesDevice> device, int width, int height)
    : Texture2D(width, height), device_(std::move(device)) {
    device_->textures.push_back(this);
}

GlesTexture::~GlesTexture() {
    destroyHandle();
    auto& list = device_->textures;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void GlesTexture::destroyHandle() {
    if (handle_ && device_->live)
        glDeleteTextures(1, &handle_);
    handle_ = 0;
}

bool GlesTexture::upload(const std::uint8_t* pixels) {
    destroyHandle();
    if (!device_->live)
        return false;
    if (getPixelsWide() > device_->maxTextureSize || getPixelsHigh() > device_->maxTextureSize)
        return false;
    glGenTextures(1, &handle_);
    glBindTexture(GL_TEXTURE_2D, handle_);
    // Pictures of any size and no mipmaps: what OpenGL ES 2.0 allows for them, and the linear
    // filtering the SDL backend asks for.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    clearGlErrors();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, getPixelsWide(), getPixelsHigh(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, pixels);
    if (glGetError() != GL_NO_ERROR) {
        destroyHandle();
        return false;
    }
    return true;
}

bool GlesTexture::updatePixels(int x, int y, int w, int h, const std::uint8_t* pixels, int pitch) {
    if (sourcePixels.empty() || x < 0 || y < 0 || w <= 0 || h <= 0 || pitch < w * 4 ||
        x + w > getPixelsWide() || y + h > getPixelsHigh())
        return false;
    const std::size_t rowBytes = std::size_t(getPixelsWide()) * 4;
    const std::size_t rectRow = std::size_t(w) * 4;
    // OpenGL ES 2.0 has no unpack row length, so the rectangle goes up as packed rows.
    std::vector<std::uint8_t> packed(rectRow * std::size_t(h));
    for (int row = 0; row < h; ++row) {
        const std::uint8_t* from = pixels + std::size_t(row) * std::size_t(pitch);
        std::memcpy(&sourcePixels[std::size_t(y + row) * rowBytes + std::size_t(x) * 4], from,
                    rectRow);
        std::memcpy(&packed[std::size_t(row) * rectRow], from, rectRow);
    }
    if (!handle_ || !device_->live)
        return true; // made from the source when a context comes
    glBindTexture(GL_TEXTURE_2D, handle_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    clearGlErrors();
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, packed.data());
    return glGetError() == GL_NO_ERROR;
}

bool GlesTexture::remake(const RgbaDecoder& decoder) {
    if (!sourcePixels.empty())
        return upload(sourcePixels.data());
    RgbaPicture picture;
    std::string error;
    if (sourcePath.empty() || !decoder || !decoder(sourcePath, picture, error) ||
        picture.width != getPixelsWide() || picture.height != getPixelsHigh())
        return false;
    return upload(picture.pixels.data());
}

} // namespace eng::gles
