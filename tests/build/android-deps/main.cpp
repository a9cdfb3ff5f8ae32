// Uses each library the way the engine's backends do: a line shaped with HarfBuzz over a
// FreeType face, a PNG and a JPEG decoded from memory, a JSON document read. Prints one line
// per library and exits non-zero on the first that does not work.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>
#include <jpeglib.h>
#include <json/json.h>
#include <png.h>

namespace {

// Returns 1 so that main can report a failure and exit non-zero in one statement.
int fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    return 1;
}

// Passes when the font gives eight glyphs for the eight letters of the word and each one exists,
// moves the pen forward and renders to a bitmap with some width.
bool shapes(const char* fontPath) {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, fontPath, 0, &face) != 0 ||
        FT_Set_Pixel_Sizes(face, 0, 32) != 0)
        return false;
    // The font takes its scale from the face, so the pixel size has to be set before this call.
    hb_font_t* font = hb_ft_font_create_referenced(face);
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf8(buffer, "Tilmoran", -1, 0, -1);
    // Shaping needs a direction, a script and a language. They are guessed from the buffer's text,
    // so the text must already be in it.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(font, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    bool ok = count == 8;
    // After hb_shape, codepoint holds a glyph index of the font and no longer a Unicode value; 0
    // is the glyph for a missing character.
    for (unsigned i = 0; ok && i < count; ++i)
        ok = glyphs[i].codepoint != 0 && positions[i].x_advance > 0 &&
             FT_Load_Glyph(face, glyphs[i].codepoint, FT_LOAD_RENDER) == 0 &&
             face->glyph->bitmap.width > 0;
    // The font holds a reference to the face, so it goes before the library, which closes the face
    // with it.
    hb_buffer_destroy(buffer);
    hb_font_destroy(font);
    FT_Done_FreeType(library);
    std::printf("freetype+harfbuzz: %u glyphs\n", count);
    return ok;
}

// A 3 x 2 RGBA picture, encoded and read back.
bool roundTripsPng() {
    // Each row is 3 pixels of 4 bytes. The alpha values 255, 128, 6, 2 and 0 differ, so a lost or
    // multiplied-in alpha channel would show in the comparison.
    const unsigned char pixels[2][12] = {{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 128},
                                         {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 0}};
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = 3;
    image.height = 2;
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With no memory given, this call only works out the size; the second call writes the file
    // into a buffer of that size.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels, 0, nullptr))
        return false;
    std::vector<unsigned char> file(size);
    if (!png_image_write_to_memory(&image, file.data(), &size, 0, pixels, 0, nullptr))
        return false;
    png_image read;
    std::memset(&read, 0, sizeof read);
    read.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&read, file.data(), size))
        return false;
    // Reading the header fills in the file's own format, so the wanted one is set afterwards, and
    // before PNG_IMAGE_SIZE, which depends on it: 3 x 2 x 4 = 24 bytes.
    read.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> back(PNG_IMAGE_SIZE(read));
    if (!png_image_finish_read(&read, nullptr, back.data(), 0, nullptr))
        return false;
    std::printf("libpng %s: %u x %u\n", png_get_libpng_ver(nullptr), read.width, read.height);
    return read.width == 3 && read.height == 2 && std::memcmp(back.data(), pixels, 24) == 0;
}

// A flat grey 16 x 16 picture through the libjpeg 6b interface.
bool roundTripsJpeg() {
    std::vector<unsigned char> grey(16 * 16 * 3, 128);
    jpeg_compress_struct out;
    jpeg_error_mgr errors;
    out.err = jpeg_std_error(&errors);
    jpeg_create_compress(&out);
    // Starting from null and 0 makes libjpeg allocate the output itself. The buffer then belongs
    // to this function, which frees it once the decompressor has finished reading from it.
    unsigned char* file = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&out, &file, &size);
    out.image_width = out.image_height = 16;
    out.input_components = 3;
    out.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, which must be set by now.
    jpeg_set_defaults(&out);
    jpeg_start_compress(&out, TRUE);
    while (out.next_scanline < 16) {
        // A row is 16 x 3 = 48 bytes. The library advances next_scanline as it takes rows, which
        // also ends the loop.
        JSAMPROW row = grey.data() + out.next_scanline * 48;
        jpeg_write_scanlines(&out, &row, 1);
    }
    jpeg_finish_compress(&out);
    jpeg_destroy_compress(&out);

    jpeg_decompress_struct in;
    in.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&in);
    jpeg_mem_src(&in, file, size);
    jpeg_read_header(&in, TRUE);
    jpeg_start_decompress(&in);
    // The output size and component count are settled by jpeg_start_decompress.
    bool ok = in.output_width == 16 && in.output_components == 3;
    std::vector<unsigned char> row(16 * 3);
    while (ok && in.output_scanline < in.output_height) {
        JSAMPROW rows = row.data();
        jpeg_read_scanlines(&in, &rows, 1);
        // JPEG is lossy, so values from 121 to 135 pass for the original 128.
        for (unsigned char value : row)
            ok = ok && value > 120 && value < 136;
    }
    jpeg_finish_decompress(&in);
    jpeg_destroy_decompress(&in);
    free(file);
    std::printf("libjpeg %d: %lu bytes\n", JPEG_LIB_VERSION, size);
    return ok;
}

bool readsJson() {
    Json::CharReaderBuilder builder;
    Json::Value root;
    std::string errors;
    const char text[] = R"({"best": [3, 7], "lang": "zh"})";
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    // The end pointer leaves out the literal's terminating zero, which is not part of the
    // document.
    bool ok = reader->parse(text, text + sizeof text - 1, &root, &errors) &&
              root["best"][1].asInt() == 7 && root["lang"].asString() == "zh";
    std::printf("jsoncpp: %s\n", ok ? "read" : errors.c_str());
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2)
        return fail("usage: uses_* FONT.ttf");
    if (!shapes(argv[1]))
        return fail("FreeType and HarfBuzz did not shape the line");
    if (!roundTripsPng())
        return fail("libpng did not read back its own picture");
    if (!roundTripsJpeg())
        return fail("libjpeg did not read back its own picture");
    if (!readsJson())
        return fail("jsoncpp did not read the document");
    return 0;
}
