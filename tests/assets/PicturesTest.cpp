// Every picture the game names decodes at the size its layout expects, in each folder it lives.
#include "tests/assets/Resources.h"
#include "tools/assetgen/AssetList.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace assetgen;
using namespace assettest;

namespace {

std::string name(std::string_view prefix, int type) {
    return std::string(prefix) + std::to_string(type) + ".png";
}

bool isOpaque(const SDL_Surface* s, int x, int y) {
    return pixelAt(s, x, y).a == 255;
}
bool isClear(const SDL_Surface* s, int x, int y) {
    return pixelAt(s, x, y).a == 0;
}

} // namespace

TEST(Pictures, EveryPictureDecodesAtItsSizeInEachFolderItBelongsTo) {
    for (const Picture& picture : kPictures) {
        std::vector<std::string_view> folders = {kEnglishFolder};
        if (picture.hasWords) {
            folders.push_back(kChineseFolder);
        }
        for (std::string_view folder : folders) {
            SCOPED_TRACE(std::string(folder) + "/" + std::string(picture.name));
            Surface s = loadRgba(resourcePath(folder, picture.name));
            ASSERT_TRUE(s) << IMG_GetError();
            EXPECT_EQ(s->w, picture.width);
            EXPECT_EQ(s->h, picture.height);
        }
    }
}

TEST(Pictures, FileContentMatchesTheExtension) {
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

TEST(Pictures, ChineseVariantsShowOtherWordsThanTheEnglishOnes) {
    for (const Picture& picture : kPictures) {
        if (!picture.hasWords) {
            continue;
        }
        SCOPED_TRACE(std::string(picture.name));
        Surface en = loadRgba(resourcePath(kEnglishFolder, picture.name));
        Surface cn = loadRgba(resourcePath(kChineseFolder, picture.name));
        ASSERT_TRUE(en && cn);
        ASSERT_EQ(en->w, cn->w);
        ASSERT_EQ(en->h, cn->h);
        int differing = 0;
        for (int y = 0; y < en->h; ++y) {
            for (int x = 0; x < en->w; ++x) {
                Pixel a = pixelAt(en.get(), x, y), b = pixelAt(cn.get(), x, y);
                differing += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60;
            }
        }
        EXPECT_GT(differing, 200);
    }
}

TEST(Pictures, CellFacesShowExactlyTheirColourType) {
    for (int type = 1; type <= 6; ++type) {
        const Rgb& want = kColourTypes[type - 1];
        for (const auto& [file, cx, cy] :
             {std::tuple{name("1010_", type), 50, 50}, std::tuple{name("hex_", type), 57, 66}}) {
            SCOPED_TRACE(file);
            Surface s = loadRgba(resourcePath(kEnglishFolder, file));
            ASSERT_TRUE(s);
            // The face is flat: its centre and points around it carry the exact colour.
            for (auto [dx, dy] : {std::pair{0, 0}, {-20, 0}, {20, 0}, {0, 20}}) {
                Pixel p = pixelAt(s.get(), cx + dx, cy + dy);
                EXPECT_EQ(p.r, want.r);
                EXPECT_EQ(p.g, want.g);
                EXPECT_EQ(p.b, want.b);
                EXPECT_EQ(p.a, 255);
            }
        }
    }
}

TEST(Pictures, CellsFillTheirBoxesAndLeaveOnlyAThinGutter) {
    // Square cells tile at 100: opaque up to a few units from every edge, clear in the corners.
    for (std::string file : {std::string("1010_bg.png"), std::string("1010_bg2.png"),
                             name("1010_", 1), name("1010_", 6)}) {
        SCOPED_TRACE(file);
        Surface s = loadRgba(resourcePath(kEnglishFolder, file));
        ASSERT_TRUE(s);
        EXPECT_TRUE(isClear(s.get(), 0, 0));
        EXPECT_TRUE(isClear(s.get(), 99, 99));
        for (auto [x, y] : {std::pair{50, 5}, {50, 94}, {5, 50}, {94, 50}}) {
            EXPECT_TRUE(isOpaque(s.get(), x, y)) << x << "," << y;
        }
    }
    // Hex cells are pointy-top: flat sides reach close to x = 0 and 115, the points close to
    // y = 0 and 133, and the slanted corners of the box stay clear, so they tile at 115 across
    // and 99.75 between rows.
    for (std::string file : {std::string("hex_bg.png"), std::string("hex_bg2.png"), name("hex_", 2),
                             name("hex_", 5)}) {
        SCOPED_TRACE(file);
        Surface s = loadRgba(resourcePath(kEnglishFolder, file));
        ASSERT_TRUE(s);
        for (auto [x, y] : {std::pair{4, 66}, {110, 66}, {57, 8}, {57, 125}, {4, 50}}) {
            EXPECT_TRUE(isOpaque(s.get(), x, y)) << x << "," << y;
        }
        for (auto [x, y] : {std::pair{4, 18}, {110, 18}, {4, 115}, {110, 115}}) {
            EXPECT_TRUE(isClear(s.get(), x, y)) << x << "," << y;
        }
    }
}

TEST(Pictures, EveryButtonIsLargeEnoughToHit) {
    for (const Picture& picture : kPictures) {
        if (picture.name.starts_with("btn_")) {
            SCOPED_TRACE(std::string(picture.name));
            EXPECT_GE(std::min(picture.width, picture.height), 120);
        }
    }
    // The close button is also shown at 0.8 in the no-move dialog.
    Surface close = loadRgba(resourcePath(kEnglishFolder, "btn_close.png"));
    ASSERT_TRUE(close);
    EXPECT_GE(close->w * 0.8, 120);
    // Five stars on a 140 pitch must not overlap one another.
    Surface star = loadRgba(resourcePath(kEnglishFolder, "btn_star_dark.png"));
    ASSERT_TRUE(star);
    EXPECT_LE(star->w, 140);
}

TEST(Pictures, RoundButtonsAreRound) {
    for (const char* file : {"btn_pause.png", "btn_close.png", "btn_home.png",
                             "btn_retry_large.png", "btn_sound_on.png", "btn_more.png"}) {
        SCOPED_TRACE(file);
        Surface s = loadRgba(resourcePath(kEnglishFolder, file));
        ASSERT_TRUE(s);
        EXPECT_EQ(s->w, s->h);
        EXPECT_TRUE(isClear(s.get(), 2, 2));
        EXPECT_TRUE(isOpaque(s.get(), s->w / 2, s->h / 2 + s->h / 3));
    }
}

TEST(Pictures, LightsFadeToBlackSoAdditiveBlendingShowsNoEdge) {
    // The glow is drawn blending (one, one), which ignores alpha: its colour itself must fade.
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
