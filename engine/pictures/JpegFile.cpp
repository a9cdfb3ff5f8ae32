// JPEG through libjpeg-turbo with SDL_image's settings: RGB out at full scale, with the library's
// default (accurate) inverse DCT and smooth upsampling of the colour planes. Those choose the
// pixels, so the same settings give SDL_image's picture.
#include "engine/pictures/PictureFiles.h"

#include "engine/render/TextureCache.h"

#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <new>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

namespace eng::pictures {
namespace {

struct JpegRead {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    std::jmp_buf jump{};
    char message[JMSG_LENGTH_MAX] = {};
};

[[noreturn]] void onError(j_common_ptr common) {
    auto* read = reinterpret_cast<JpegRead*>(common->client_data);
    common->err->format_message(common, read->message);
    std::longjmp(read->jump, 1);
}

void onMessage(j_common_ptr, int) {}

bool readInto(JpegRead& read, std::FILE* file, RgbaPicture& picture) {
    if (setjmp(read.jump))
        return false;
    jpeg_stdio_src(&read.info, file);
    jpeg_read_header(&read.info, TRUE);
    if (read.info.num_components == 4) {
        std::snprintf(read.message, sizeof read.message, "CMYK JPEG files are not read");
        return false;
    }
    // A damaged header must not make the reader ask for gigabytes: no texture is that large.
    if (read.info.image_width > unsigned(TextureCache::kMaxPictureSide) ||
        read.info.image_height > unsigned(TextureCache::kMaxPictureSide)) {
        std::snprintf(read.message, sizeof read.message, "%ux%u is larger than any texture",
                      read.info.image_width, read.info.image_height);
        return false;
    }
    read.info.out_color_space = JCS_RGB;
    read.info.quantize_colors = FALSE;
    read.info.scale_num = 1;
    read.info.scale_denom = 1;
    jpeg_start_decompress(&read.info);
    const std::size_t width = read.info.output_width;
    picture.width = int(read.info.output_width);
    picture.height = int(read.info.output_height);
    picture.pixels.assign(width * read.info.output_height * 4, 0xFF);
    // Each row is read into the end of its own RGBA row and spread out from the left, so no
    // second buffer is needed: a pixel is moved before the bytes it came from are written.
    while (read.info.output_scanline < read.info.output_height) {
        std::uint8_t* row = &picture.pixels[std::size_t(read.info.output_scanline) * width * 4];
        JSAMPROW rgb = row + width;
        jpeg_read_scanlines(&read.info, &rgb, 1);
        for (std::size_t x = 0; x < width; ++x) {
            row[x * 4 + 0] = rgb[x * 3 + 0];
            row[x * 4 + 1] = rgb[x * 3 + 1];
            row[x * 4 + 2] = rgb[x * 3 + 2];
            row[x * 4 + 3] = 0xFF;
        }
    }
    jpeg_finish_decompress(&read.info);
    return true;
}

} // namespace

bool decodeJpeg(std::FILE* file, RgbaPicture& picture, std::string& error) {
    JpegRead read;
    read.info.err = jpeg_std_error(&read.errors);
    read.errors.error_exit = onError;
    read.errors.emit_message = onMessage;
    read.info.client_data = &read;
    jpeg_create_decompress(&read.info);
    bool ok = false;
    try {
        ok = readInto(read, file, picture);
    } catch (const std::bad_alloc&) {
        std::snprintf(read.message, sizeof read.message, "out of memory");
    }
    jpeg_destroy_decompress(&read.info);
    if (!ok)
        error = std::string("bad JPEG: ") + read.message;
    return ok;
}

} // namespace eng::pictures
