// Fuzzes the PNG and JPEG decoders: no input may crash them or make them ask for more than a
// texture can hold, and a picture they accept has exactly its size's pixels.
#include "engine/pictures/PictureFiles.h"
#include "engine/render/TextureCache.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first byte picks the decoder, so each sees every kind of input, not only its own.
    if (size < 1)
        return 0;
    std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::FILE* file = fmemopen(bytes.data(), bytes.size() ? bytes.size() : 1, "rb");
    if (!file)
        return 0;
    eng::RgbaPicture picture;
    std::string error;
    const bool ok = data[0] & 1 ? eng::pictures::decodeJpeg(file, picture, error)
                                : eng::pictures::decodePng(file, picture, error);
    std::fclose(file);
    if (ok) {
        check(picture.width > 0 && picture.height > 0);
        check(picture.width <= eng::TextureCache::kMaxPictureSide &&
              picture.height <= eng::TextureCache::kMaxPictureSide);
        check(picture.pixels.size() == std::size_t(picture.width) * picture.height * 4);
    } else {
        check(!error.empty());
    }
    return 0;
}
