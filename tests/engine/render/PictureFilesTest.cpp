// The engine's own PNG and JPEG decoders against SDL_image, which the desktop draws with: the
// same pixels for every picture the game ships and for the kinds of PNG other tools write, and
// a reason instead of a crash for a file that is not a picture.
#include "engine/pictures/PictureFiles.h"
#include "engine/backends/sdl/SdlPictureFiles.h"
#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Where two decodings of one file part, or empty.
std::string difference(const eng::RgbaPicture& ours, const eng::RgbaPicture& sdl) {
    if (ours.width != sdl.width || ours.height != sdl.height)
        return std::to_string(ours.width) + "x" + std::to_string(ours.height) + " against " +
               std::to_string(sdl.width) + "x" + std::to_string(sdl.height);
    for (std::size_t i = 0; i < ours.pixels.size(); ++i)
        if (ours.pixels[i] != sdl.pixels[i]) {
            const std::size_t pixel = i / 4;
            return "pixel (" + std::to_string(pixel % ours.width) + ", " +
                   std::to_string(pixel / ours.width) + ") channel " + std::to_string(i % 4) +
                   ": " + std::to_string(ours.pixels[i]) + " against " +
                   std::to_string(sdl.pixels[i]);
        }
    return {};
}

void expectSameAsSdlImage(const std::string& path) {
    eng::RgbaPicture ours, sdl;
    std::string ourError, sdlError;
    ASSERT_TRUE(eng::sdl::decodeRgbaPicture(path, sdl, sdlError)) << path << ": " << sdlError;
    ASSERT_TRUE(eng::pictures::decodePictureFile(path, ours, ourError)) << path << ": " << ourError;
    EXPECT_EQ(difference(ours, sdl), "") << path;
}

TEST(PictureFilesTest, EveryShippedPictureDecodesToSdlImagesPixels) {
    std::size_t png = 0, jpeg = 0;
    for (const auto& entry : fs::recursive_directory_iterator(TILMORAN_RESOURCES_DIR)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".png" && ext != ".jpg" && ext != ".jpeg"))
            continue;
        (ext == ".png" ? png : jpeg) += 1;
        expectSameAsSdlImage(entry.path().string());
    }
    // The resource folder holds both kinds (an empty one would prove nothing).
    EXPECT_GT(png, 0u);
    EXPECT_GT(jpeg, 0u);
}

class ScratchFolder : public ::testing::Test {
protected:
    fs::path dir =
        fs::temp_directory_path() /
        ("tilmoran-pictures-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    std::string write(const std::string& name, const std::string& bytes) {
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
};

// PNG layouts the game's generator does not write but other tools do: grey, grey with alpha,
// RGB without alpha, palettes (with and without transparent entries) and 16-bit channels.
TEST_F(ScratchFolder, EveryPngLayoutDecodesToSdlImagesPixels) {
    struct Layout {
        const char* name;
        png_uint_32 format;
    };
    const Layout layouts[] = {
        {"grey", PNG_FORMAT_GRAY},
        {"grey-alpha", PNG_FORMAT_GA},
        {"rgb", PNG_FORMAT_RGB},
        {"rgba", PNG_FORMAT_RGBA},
        {"palette-rgb", PNG_FORMAT_RGB | PNG_FORMAT_FLAG_COLORMAP},
        {"palette-rgba", PNG_FORMAT_RGBA | PNG_FORMAT_FLAG_COLORMAP},
        {"rgba-16", PNG_FORMAT_LINEAR_RGB_ALPHA},
        {"grey-16", PNG_FORMAT_LINEAR_Y},
    };
    const int w = 13, h = 7;
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = w;
        image.height = h;
        image.format = layout.format;
        std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = std::uint8_t((i * 37) % 251);
        std::vector<std::uint8_t> colormap;
        const void* map = nullptr;
        if (layout.format & PNG_FORMAT_FLAG_COLORMAP) {
            // Six entries, one fully transparent and one half, where the format has alpha.
            image.colormap_entries = 6;
            colormap.resize(PNG_IMAGE_COLORMAP_SIZE(image));
            for (std::size_t i = 0; i < colormap.size(); ++i)
                colormap[i] = std::uint8_t(40 * i + 3);
            if (layout.format & PNG_FORMAT_FLAG_ALPHA) {
                colormap[3] = 0;
                colormap[7] = 128;
            }
            for (auto& index : pixels)
                index %= 6;
            map = colormap.data();
        }
        const std::string path = (dir / (std::string(layout.name) + ".png")).string();
        ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, map))
            << image.message;
        expectSameAsSdlImage(path);
    }
}

// Files that are not pictures, or only the start of one: false and a reason, never a crash.
TEST_F(ScratchFolder, WhatIsNoPictureIsRefusedWithAReason) {
    std::string png, jpeg;
    for (const auto& entry : fs::recursive_directory_iterator(TILMORAN_RESOURCES_DIR)) {
        const std::string ext = entry.path().extension().string();
        std::string& into = ext == ".png" ? png : jpeg;
        if ((ext == ".png" || ext == ".jpg") && into.empty()) {
            std::ifstream in(entry.path(), std::ios::binary);
            into.assign(std::istreambuf_iterator<char>(in), {});
        }
    }
    ASSERT_FALSE(png.empty());
    ASSERT_FALSE(jpeg.empty());
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty.png", ""},
        {"text.png", "not a picture at all"},
        {"signature-only.png", png.substr(0, 8)},
        {"header-only.png", png.substr(0, 40)},
        {"half.png", png.substr(0, png.size() / 2)},
        {"marker-only.jpg", jpeg.substr(0, 3)},
        {"header-only.jpg", jpeg.substr(0, 200)},
        {"png-named-jpeg.jpg", png},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = write(c.name, c.bytes);
        eng::RgbaPicture picture;
        std::string error;
        if (eng::pictures::decodePictureFile(path, picture, error)) {
            // The name says JPEG, the bytes PNG: the bytes decide.
            EXPECT_STREQ(c.name, "png-named-jpeg.jpg");
            EXPECT_GT(picture.width, 0);
        } else {
            EXPECT_FALSE(error.empty());
            EXPECT_TRUE(picture.pixels.empty());
        }
    }
    eng::RgbaPicture picture;
    std::string error;
    EXPECT_FALSE(eng::pictures::decodePictureFile((dir / "missing.png").string(), picture, error));
    EXPECT_NE(error.find("missing.png"), std::string::npos) << error;
}

// A header that claims more than any texture holds is refused before anything is allocated for
// it: a damaged file must not ask for gigabytes.
TEST_F(ScratchFolder, APictureLargerThanAnyTextureIsRefused) {
    const int side = eng::TextureCache::kMaxPictureSide + 1;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = side;
    image.height = 1;
    image.format = PNG_FORMAT_GRAY;
    std::vector<std::uint8_t> row(side, 128);
    const std::string wide = (dir / "wide.png").string();
    ASSERT_TRUE(png_image_write_to_file(&image, wide.c_str(), 0, row.data(), 0, nullptr));

    // A real JPEG whose frame header is made to claim a height past the limit.
    std::string jpeg;
    for (const auto& entry : fs::recursive_directory_iterator(TILMORAN_RESOURCES_DIR))
        if (entry.path().extension() == ".jpg") {
            std::ifstream in(entry.path(), std::ios::binary);
            jpeg.assign(std::istreambuf_iterator<char>(in), {});
            break;
        }
    const std::size_t frame = jpeg.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    jpeg[frame + 5] = char(side >> 8);
    jpeg[frame + 6] = char(side & 0xFF);
    const std::string tall = write("tall.jpg", jpeg);

    // libpng refuses the header past the limit it is given, the JPEG reader checks its own.
    const std::pair<std::string, std::string> cases[] = {{wide, "IHDR"},
                                                         {tall, "larger than any texture"}};
    for (const auto& [path, reason] : cases) {
        eng::RgbaPicture picture;
        std::string error;
        EXPECT_FALSE(eng::pictures::decodePictureFile(path, picture, error)) << path;
        EXPECT_NE(error.find(reason), std::string::npos) << error;
        EXPECT_TRUE(picture.pixels.empty()) << path;
    }
}

} // namespace
