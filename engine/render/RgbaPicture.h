// A picture decoded into plain pixels, and the function type that decodes a file into one.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

// width × height RGBA pixels, rows from the top, not premultiplied.
struct RgbaPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// Reads and decodes a picture file; false with a reason when it cannot. Must be safe to call on
// any thread: pictures are decoded off the main thread.
using RgbaDecoder =
    std::function<bool(const std::string& path, RgbaPicture& picture, std::string& error)>;

} // namespace eng
