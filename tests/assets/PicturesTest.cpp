// Every picture the game names loads through the engine as the game makes a sprite of it, from
// the folder each device finds it in, at the size its layout expects; what it shows is checked on
// the pixels the engine draws.
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "tests/assets/EngineStage.h"
#include "tests/assets/Resources.h"
#include "tools/assetgen/AssetList.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <tuple>

using namespace assetgen;
using namespace assettest;

namespace {

std::string name(std::string_view prefix, int type) {
    return std::string(prefix) + std::to_string(type) + ".png";
}

class Pictures : public EngineStage {
protected:
    // A sprite of the picture made the way the game makes one, drawn and read back.
    DrawnImage drawPicture(std::string_view picture) {
        eng::RefPtr<eng::Sprite> sprite = eng::Sprite::create(std::string(picture));
        EXPECT_NE(sprite, nullptr) << picture;
        if (!sprite) {
            return {};
        }
        return draw(sprite.get());
    }

    // One picture as the game loads it; a fault ends the check of this picture only, so one
    // run lists every bad file.
    void checkLoads(const Picture& picture, std::string_view folder) {
        EXPECT_EQ(folderFound(picture.name), folder);
        eng::RefPtr<eng::Sprite> sprite = eng::Sprite::create(std::string(picture.name));
        ASSERT_NE(sprite, nullptr);
        eng::Texture2D* texture = sprite->getTexture();
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->getPixelsWide(), picture.width);
        EXPECT_EQ(texture->getPixelsHigh(), picture.height);
        EXPECT_EQ(sprite->getContentSize(), eng::Size(float(picture.width), float(picture.height)));
        // Sprites of one picture share the cached texture.
        auto* cache = eng::Director::getInstance()->getTextureCache();
        EXPECT_EQ(cache->getTextureForKey(resourcePath(folder, picture.name)), texture);

        // The engine decoded the file itself: what it draws is what an independent decode of
        // the same file holds (drawn over nothing, colour comes back times alpha).
        const DrawnImage drawn = draw(sprite.get());
        ASSERT_EQ(drawn.width, picture.width);
        ASSERT_EQ(drawn.height, picture.height);
        Surface reference = loadRgba(resourcePath(folder, picture.name));
        ASSERT_TRUE(reference) << IMG_GetError();
        int mismatches = 0;
        for (int gy = 0; gy <= 8; ++gy) {
            for (int gx = 0; gx <= 8; ++gx) {
                const int x = (picture.width - 1) * gx / 8;
                const int y = (picture.height - 1) * gy / 8;
                const Pixel want = pixelAt(reference.get(), x, y);
                const Pixel got = drawn.at(x, y);
                auto close = [&](int drawnValue, int fileValue) {
                    return std::abs(drawnValue - fileValue * want.a / 255) <= 2;
                };
                const bool same = close(got.r, want.r) && close(got.g, want.g) &&
                                  close(got.b, want.b) && std::abs(got.a - want.a) <= 2;
                EXPECT_TRUE(same) << "at " << x << "," << y << ": drawn " << got.r << " " << got.g
                                  << " " << got.b << " " << got.a << ", file " << want.r << " "
                                  << want.g << " " << want.b << " " << want.a;
                if (!same && ++mismatches == 3) {
                    FAIL() << "the drawn picture is not the file";
                }
            }
        }
    }
};

bool isOpaque(const DrawnImage& s, int x, int y) {
    return s.at(x, y).a == 255;
}
bool isClear(const DrawnImage& s, int x, int y) {
    return s.at(x, y).a == 0;
}

} // namespace

TEST_F(Pictures, EveryPictureLoadsAtItsSizeFromTheFolderEachDeviceFindsItIn) {
    for (const Device& device : kDevices) {
        useDevice(device);
        for (const Picture& picture : kPictures) {
            SCOPED_TRACE(std::string(device.name) + ": " + std::string(picture.name));
            const bool chineseVariant =
                picture.hasWords && device.searchPaths.front() == kChineseFolder;
            checkLoads(picture, chineseVariant ? kChineseFolder : kEnglishFolder);
        }
    }
}

TEST(PictureFiles, FileContentMatchesTheExtension) {
    for (const Picture& picture : kPictures) {
        SCOPED_TRACE(std::string(picture.name));
        std::string bytes = readFile(resourcePath(kEnglishFolder, picture.name));
        ASSERT_GT(bytes.size(), 8u);
        if (picture.name.ends_with(".jpg")) {
            EXPECT_EQ(bytes.substr(0, 3), "\xff\xd8\xff");
        } else {
            EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
        }
    }
}

TEST_F(Pictures, AChineseDeviceShowsOtherWordsThanAnEnglishOne) {
    for (const Picture& picture : kPictures) {
        if (!picture.hasWords) {
            continue;
        }
        SCOPED_TRACE(std::string(picture.name));
        useDevice(kEnglishDevice);
        const DrawnImage en = drawPicture(picture.name);
        useDevice(kChineseDevice);
        const DrawnImage cn = drawPicture(picture.name);
        ASSERT_EQ(en.width, cn.width);
        ASSERT_EQ(en.height, cn.height);
        int differing = 0;
        for (int y = 0; y < en.height; ++y) {
            for (int x = 0; x < en.width; ++x) {
                Pixel a = en.at(x, y), b = cn.at(x, y);
                differing += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60;
            }
        }
        EXPECT_GT(differing, 200);
    }
}

TEST_F(Pictures, CellFacesShowExactlyTheirColourType) {
    for (int type = 1; type <= 6; ++type) {
        const Rgb& want = kColourTypes[type - 1];
        for (const auto& [file, cx, cy] :
             {std::tuple{name("1010_", type), 50, 50}, std::tuple{name("hex_", type), 57, 66}}) {
            SCOPED_TRACE(file);
            const DrawnImage s = drawPicture(file);
            ASSERT_GT(s.width, 0);
            // The face is flat: its centre and points around it carry the exact colour.
            for (auto [dx, dy] : {std::pair{0, 0}, {-20, 0}, {20, 0}, {0, 20}}) {
                Pixel p = s.at(cx + dx, cy + dy);
                EXPECT_EQ(p.r, want.r);
                EXPECT_EQ(p.g, want.g);
                EXPECT_EQ(p.b, want.b);
                EXPECT_EQ(p.a, 255);
            }
        }
    }
}

TEST_F(Pictures, CellsFillTheirBoxesAndLeaveOnlyAThinGutter) {
    // Square cells tile at 100: opaque up to a few units from every edge, clear in the corners.
    for (std::string file : {std::string("1010_bg.png"), std::string("1010_bg2.png"),
                             name("1010_", 1), name("1010_", 6)}) {
        SCOPED_TRACE(file);
        const DrawnImage s = drawPicture(file);
        ASSERT_GT(s.width, 0);
        EXPECT_TRUE(isClear(s, 0, 0));
        EXPECT_TRUE(isClear(s, 99, 99));
        for (auto [x, y] : {std::pair{50, 5}, {50, 94}, {5, 50}, {94, 50}}) {
            EXPECT_TRUE(isOpaque(s, x, y)) << x << "," << y;
        }
    }
    // Hex cells are pointy-top: flat sides reach close to x = 0 and 115, the points close to
    // y = 0 and 133, and the slanted corners of the box stay clear, so they tile at 115 across
    // and 99.75 between rows.
    for (std::string file : {std::string("hex_bg.png"), std::string("hex_bg2.png"), name("hex_", 2),
                             name("hex_", 5)}) {
        SCOPED_TRACE(file);
        const DrawnImage s = drawPicture(file);
        ASSERT_GT(s.width, 0);
        for (auto [x, y] : {std::pair{4, 66}, {110, 66}, {57, 8}, {57, 125}, {4, 50}}) {
            EXPECT_TRUE(isOpaque(s, x, y)) << x << "," << y;
        }
        for (auto [x, y] : {std::pair{4, 18}, {110, 18}, {4, 115}, {110, 115}}) {
            EXPECT_TRUE(isClear(s, x, y)) << x << "," << y;
        }
    }
}

TEST_F(Pictures, EveryButtonIsLargeEnoughToHit) {
    for (const Picture& picture : kPictures) {
        if (picture.name.starts_with("btn_")) {
            SCOPED_TRACE(std::string(picture.name));
            EXPECT_GE(std::min(picture.width, picture.height), 120);
        }
    }
    // The close button is also shown at 0.8 in the no-move dialog.
    eng::RefPtr<eng::Sprite> close = eng::Sprite::create("btn_close.png");
    ASSERT_NE(close, nullptr);
    EXPECT_GE(close->getContentSize().width * 0.8, 120);
    // Five stars on a 140 pitch must not overlap one another.
    eng::RefPtr<eng::Sprite> star = eng::Sprite::create("btn_star_dark.png");
    ASSERT_NE(star, nullptr);
    EXPECT_LE(star->getContentSize().width, 140);
}

TEST_F(Pictures, RoundButtonsAreRound) {
    for (const char* file : {"btn_pause.png", "btn_close.png", "btn_home.png",
                             "btn_retry_large.png", "btn_sound_on.png", "btn_more.png"}) {
        SCOPED_TRACE(file);
        const DrawnImage s = drawPicture(file);
        ASSERT_GT(s.width, 0);
        EXPECT_EQ(s.width, s.height);
        EXPECT_TRUE(isClear(s, 2, 2));
        EXPECT_TRUE(isOpaque(s, s.width / 2, s.height / 2 + s.height / 3));
    }
}

TEST(PictureFiles, LightsFadeToBlackSoAdditiveBlendingShowsNoEdge) {
    // The glow is drawn blending (one, one), which ignores alpha: its colour itself must fade.
    // SDL's software renderer has no one/one blending (it multiplies by alpha), so it cannot
    // show what a phone adds; the colour a phone adds is read from the file itself.
    for (const char* file : {"effectrow2.png", "particle/spark.png"}) {
        SCOPED_TRACE(file);
        Surface s = loadRgba(resourcePath(kEnglishFolder, file));
        ASSERT_TRUE(s);
        for (auto [x, y] : {std::pair{0, 0},
                            {s->w - 1, 0},
                            {0, s->h - 1},
                            {s->w - 1, s->h - 1},
                            {0, s->h / 2},
                            {s->w / 2, 0}}) {
            Pixel p = pixelAt(s.get(), x, y);
            EXPECT_LE(std::max({p.r, p.g, p.b}), 8) << x << "," << y;
        }
        Pixel centre = pixelAt(s.get(), s->w / 2, s->h / 2);
        EXPECT_GE(centre.r, 200);
        EXPECT_GE(centre.a, 200);
    }
}
