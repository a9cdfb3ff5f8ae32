// Image headers, the texture cache and what sprites hand to the renderer.
#include "tests/engine/support/EngineFixture.h"

#include "engine/render/ImageInfo.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "tests/support/AppHarness.h"

#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Holds just enough JPEG for a header reader: the start marker, an optional APP0 segment and a
// frame header, with no picture data after it.
Bytes jpegWithSize(int w, int h, bool withApp0) {
    Bytes b = {0xFF, 0xD8};
    // The segment's length field, 16, counts itself but not the two marker bytes, so the array is
    // 18 long and a reader that skips by length lands on the frame header.
    if (withApp0) {
        Bytes app0 = {0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
        b.insert(b.end(), app0.begin(), app0.end());
    }
    // Height comes before width, each with its high byte first: 1080 × 1920 is written as 07 80 04
    // 38.
    Bytes sof = {0xFF,
                 0xC2,
                 0x00,
                 0x11,
                 0x08,
                 std::uint8_t(h >> 8),
                 std::uint8_t(h),
                 std::uint8_t(w >> 8),
                 std::uint8_t(w),
                 0x03};
    b.insert(b.end(), sof.begin(), sof.end());
    // The frame header's length of 17 covers 8 bytes of the array and 9 more; the 12 zeros supply
    // those, so the segment is not cut short.
    b.resize(b.size() + 12, 0);
    return b;
}

TEST(ImageInfo, ReadsPngAndJpegSizesAndRejectsTheRest) {
    testsupport::TempDir dir;
    std::string png = dir.path() + "/a.png";
    testsupport::writeTestPng(png, 115, 133);
    eng::ImageInfo info;
    ASSERT_TRUE(eng::readImageInfo(png, info));
    EXPECT_EQ(info.width, 115);
    EXPECT_EQ(info.height, 133);

    struct Case {
        const char* name;
        Bytes bytes;
        bool ok;
        int w, h;
    };
    Bytes truncatedPng(8);
    const Case cases[] = {
        {"progressive jpeg after APP0", jpegWithSize(1080, 1920, true), true, 1080, 1920},
        {"baseline jpeg", jpegWithSize(3, 2, false), true, 3, 2},
        {"truncated jpeg", Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10}, false, 0, 0},
        {"png signature only", Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}, false, 0, 0},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o'}, false, 0, 0},
        {"empty", Bytes{}, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::ImageInfo out;
        EXPECT_EQ(eng::readImageInfo(c.bytes.data(), c.bytes.size(), out), c.ok);
        if (c.ok) {
            EXPECT_EQ(out.width, c.w);
            EXPECT_EQ(out.height, c.h);
        }
    }
    EXPECT_FALSE(eng::readImageInfo(dir.path() + "/missing.png", info));
}

class RenderTest : public enginetest::EngineFixture {};

TEST_F(RenderTest, SpritesOfOnePictureShareOneTextureAndFramesCopy) {
    testsupport::TempDir dir;
    std::string png = dir.path() + "/1010_3.png";
    testsupport::writeTestPng(png, 100, 100);
    auto a = eng::Sprite::create(png), b = eng::Sprite::create(png);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->getTexture(), b->getTexture());
    // The count covers the whole cache, so it is 1 only if the cache holds no texture from
    // elsewhere.
    EXPECT_EQ(eng::Director::getInstance()->getTextureCache()->getTextureCount(), 1u);

    // Halving the rect before taking the frame shows that the rect travels with it: the copy is 50
    // wide, not the picture's 100.
    a->setTextureRect(eng::Rect(0, 0, 50, 100));
    auto copy = eng::Sprite::createWithSpriteFrame(a->getSpriteFrame());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getTexture(), a->getTexture());
    EXPECT_EQ(copy->getContentSize(), eng::Size(50, 100));
}

TEST_F(RenderTest, SpriteQuadCoversItsBoxWithFlippedCoordinates) {
    std::vector<std::uint8_t> pixels(4 * 4 * 4, 255);
    auto texture =
        eng::Director::getInstance()->getRenderer()->createTextureFromRGBA(4, 4, pixels.data());
    auto sprite = eng::Sprite::createWithTexture(texture);
    sprite->setPosition(100, 200);
    // Scale 10 makes the 4-unit picture 40 units wide, 20 to each side of the centred anchor: x
    // from 80 to 120 and y from 180 to 220.
    sprite->setScale(10);
    sprite->setFlippedX(true);
    sprite->setColor(eng::Color3B(153, 153, 153));
    scene_->addChild(sprite);
    // Recording has to be on before the step, since the draws read below are those of that frame.
    renderer_->setRecording(true);
    step();
    ASSERT_EQ(renderer_->getLastFrameDraws().size(), 1u);
    const auto& v = renderer_->getLastFrameDraws()[0].vertices;
    ASSERT_EQ(v.size(), 4u);
    // Bottom-left corner: 20 × 20 box centred on (100, 200); u flipped, v = 1 at the bottom.
    EXPECT_FLOAT_EQ(v[0].x, 80);
    EXPECT_FLOAT_EQ(v[0].y, 180);
    EXPECT_FLOAT_EQ(v[0].u, 1);
    EXPECT_FLOAT_EQ(v[0].v, 1);
    EXPECT_FLOAT_EQ(v[3].x, 120);
    EXPECT_FLOAT_EQ(v[3].y, 220);
    // The tint arrives as vertex colour, with full alpha because the sprite's opacity was left
    // alone.
    EXPECT_EQ(v[0].color, eng::Color4B(153, 153, 153, 255));
    EXPECT_EQ(renderer_->getLastFrameDraws()[0].texture, texture.get());
}

} // namespace
