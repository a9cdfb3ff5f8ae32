// Which decoder a picture file needs, from its signature rather than its name.
#include "engine/pictures/PictureFiles.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <memory>

namespace eng::pictures {

// Picks the decoder from the file's first eight bytes and hands it the open file, returning false
// with the reason in error when the file cannot be opened, matches neither signature or fails to
// decode.
bool decodePictureFile(const std::string& path, RgbaPicture& picture, std::string& error) {
    picture = RgbaPicture{};
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                         &std::fclose);
    if (!file) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    std::array<unsigned char, 8> head{};
    const std::size_t got = std::fread(head.data(), 1, head.size(), file.get());
    // The decoders start from the file's current position, so the bytes just read must be given
    // back.
    std::rewind(file.get());
    static constexpr unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    bool ok = false;
    if (got == head.size() && std::memcmp(head.data(), kPng, sizeof kPng) == 0)
        ok = decodePng(file.get(), picture, error);
    else if (got >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF)
        ok = decodeJpeg(file.get(), picture, error);
    else
        error = "not a PNG or JPEG file: " + path;
    // A decoder can fail after it has sized the picture, so partial pixels are dropped.
    if (!ok)
        picture = RgbaPicture{};
    return ok;
}

} // namespace eng::pictures
