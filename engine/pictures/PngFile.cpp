// PNG through libpng, converted as SDL_image converts it: 16-bit channels cut to 8, small
// depths unpacked, palettes and greys expanded to RGB, transparency to an alpha channel, and an
// opaque alpha added where the file has none. No gamma correction, as SDL_image applies none.
#include "engine/pictures/PictureFiles.h"

#include "engine/render/TextureCache.h"

#include <png.h>

#include <csetjmp>
#include <new>
#include <vector>

namespace eng::pictures {
namespace {

// Everything libpng's error jump must leave intact lives outside the function that catches it.
struct PngRead {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::string message;
    std::vector<png_bytep> rows;
};

[[noreturn]] void onError(png_structp png, png_const_charp message) {
    static_cast<PngRead*>(png_get_error_ptr(png))->message = message ? message : "bad PNG";
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// Only plain C data is touched between setjmp and the jump back.
bool readInto(PngRead& read, std::FILE* file, RgbaPicture& picture) {
    if (setjmp(png_jmpbuf(read.png)))
        return false;
    png_init_io(read.png, file);
    // A damaged header must not make the reader ask for gigabytes: no texture is that large.
    png_set_user_limits(read.png, TextureCache::kMaxPictureSide, TextureCache::kMaxPictureSide);
    png_read_info(read.png, read.info);
    const int colorType = png_get_color_type(read.png, read.info);
    png_set_strip_16(read.png);
    png_set_interlace_handling(read.png);
    png_set_packing(read.png);
    png_set_expand(read.png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(read.png);
    png_set_add_alpha(read.png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(read.png, read.info);
    const png_uint_32 width = png_get_image_width(read.png, read.info);
    const png_uint_32 height = png_get_image_height(read.png, read.info);
    if (png_get_rowbytes(read.png, read.info) != std::size_t(width) * 4) {
        read.message = "unexpected PNG layout";
        return false;
    }
    picture.width = int(width);
    picture.height = int(height);
    picture.pixels.resize(std::size_t(width) * height * 4);
    read.rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        read.rows[y] = &picture.pixels[std::size_t(y) * width * 4];
    png_read_image(read.png, read.rows.data());
    return true;
}

} // namespace

bool decodePng(std::FILE* file, RgbaPicture& picture, std::string& error) {
    PngRead read;
    read.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &read, onError, onWarning);
    if (read.png)
        read.info = png_create_info_struct(read.png);
    if (!read.png || !read.info) {
        png_destroy_read_struct(&read.png, nullptr, nullptr);
        error = "out of memory for a PNG reader";
        return false;
    }
    bool ok = false;
    try {
        ok = readInto(read, file, picture);
    } catch (const std::bad_alloc&) {
        read.message = "out of memory";
    }
    png_destroy_read_struct(&read.png, &read.info, nullptr);
    if (!ok)
        error = "bad PNG: " + read.message;
    return ok;
}

} // namespace eng::pictures
