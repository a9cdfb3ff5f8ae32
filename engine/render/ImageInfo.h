// Reads the pixel size of a PNG or JPEG file from its header alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace eng {

struct ImageInfo {
    int width = 0;
    int height = 0;
};

// False when the file is missing or is neither a PNG nor a baseline/progressive JPEG.
bool readImageInfo(const std::string& path, ImageInfo& info);
bool readImageInfo(const std::uint8_t* data, std::size_t size, ImageInfo& info);

} // namespace eng
