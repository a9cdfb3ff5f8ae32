// Pictures that cannot be used: each is named once in the log with the reason, however often
// it is asked for, and a magenta box of the picture's size is drawn in its place.
#include "tests/engine/support/RenderFixture.h"

#include "engine/log/Log.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace rendertest {
namespace {

struct Logged {
    Logged() {
        previous =
            eng::setLogSink([this](eng::LogLevel, std::string_view tag, std::string_view message) {
                lines.push_back(std::string(tag) + ": " + std::string(message));
            });
    }
    ~Logged() { eng::setLogSink(std::move(previous)); }
    int countMentioning(const std::string& text) const {
        int n = 0;
        for (const std::string& line : lines)
            n += line.find(text) != std::string::npos;
        return n;
    }
    std::string all() const {
        std::string out;
        for (const std::string& line : lines)
            out += line + "\n";
        return out;
    }
    std::vector<std::string> lines;
    eng::LogSink previous;
};

// A PNG signature and header chunk claiming the given size, followed by nothing a decoder can
// use; the CRC is left wrong, as a damaged file's would be.
std::string pngHeaderClaiming(unsigned w, unsigned h) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    auto be32 = [&](unsigned v) {
        for (int s = 24; s >= 0; s -= 8)
            png.push_back(char((v >> s) & 0xFF));
    };
    be32(13);
    png += "IHDR";
    be32(w);
    be32(h);
    png += std::string("\x08\x06\x00\x00\x00", 5);
    be32(0);
    png += std::string(64, '\x5a');
    return png;
}

class BrokenPictures : public RenderFixture {
protected:
    void SetUp() override { startRenderer(400, 400, 400); }
    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    eng::TextureCache* cache() { return eng::Director::getInstance()->getTextureCache(); }
};

TEST_F(BrokenPictures, EachIsNamedOnceWithItsReasonAndStandsInAsAMagentaBoxOfItsSize) {
    struct Case {
        const char* name;
        const char* reason;
        int expectedW, expectedH; // 0: none registered
        int drawnW, drawnH;
    };
    write("garbage.png", "this is not a picture at all");
    write("cut.png", pngHeaderClaiming(30, 20));
    write("huge.png", pngHeaderClaiming(100000, 100000));
    std::filesystem::create_directory(dir / "folder.png");
    ASSERT_EQ(mkfifo((dir / "fifo.png").c_str(), 0600), 0);
    const std::vector<Case> cases = {
        {"absent.png", "no resource folder has it", 120, 80, 120, 80},
        {"garbage.png", "not a PNG or JPEG", 0, 0, eng::TextureCache::kDefaultPlaceholderSide,
         eng::TextureCache::kDefaultPlaceholderSide},
        // The header still tells the size when nothing registered one.
        {"cut.png", "cannot be decoded", 0, 0, 30, 20},
        // Refused from the header alone: the decoder would ask for 40 GB.
        {"huge.png", "100000 x 100000", 64, 64, 64, 64},
    };
    for (const Case& c : cases) {
        if (c.expectedW > 0)
            cache()->setExpectedSize(c.name, eng::Size(float(c.expectedW), float(c.expectedH)));
    }
    Logged logged;
    auto scene = eng::Scene::create();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::RefPtr<eng::Sprite> first;
        for (int use = 0; use < 5; ++use) {
            auto sprite = eng::Sprite::create(c.name);
            ASSERT_NE(sprite, nullptr) << "the picture vanished instead of standing in";
            ASSERT_TRUE(sprite->getTexture()->isPlaceholder());
            EXPECT_EQ(sprite->getContentSize(), eng::Size(float(c.drawnW), float(c.drawnH)));
            if (!first)
                first = sprite;
            EXPECT_EQ(sprite->getTexture(), first->getTexture()) << "one placeholder per picture";
        }
        EXPECT_EQ(logged.countMentioning(c.name), 1) << logged.all();
        EXPECT_EQ(logged.countMentioning(c.reason), 1) << logged.all();
    }

    // Found by a path of its own (a particle texture beside its description): a folder, or a
    // FIFO that must not hang the frame, where the picture should be.
    for (const char* name : {"folder.png", "fifo.png"}) {
        SCOPED_TRACE(name);
        const std::string path = (dir / name).string();
        for (int use = 0; use < 3; ++use) {
            eng::Texture2D* texture = cache()->addImageOrPlaceholder(name, path);
            ASSERT_NE(texture, nullptr);
            EXPECT_TRUE(texture->isPlaceholder());
        }
        EXPECT_EQ(logged.countMentioning(name), 1) << logged.all();
        EXPECT_NE(cache()->getLoadFailure(path).find("not a regular file"), std::string::npos);
    }

    // What the player sees: a magenta box where the picture would be.
    auto sprite = eng::Sprite::create("absent.png");
    sprite->setPosition(200, 200);
    scene->addChild(sprite);
    renderFrames(scene.get(), 1);
    EXPECT_TRUE(near(pixelAtDesign(200, 200), {255, 0, 255, 255}, 8));
    EXPECT_TRUE(near(pixelAtDesign(200 + 50, 200), {255, 0, 255, 255}, 8));
    EXPECT_FALSE(isInk(pixelAtDesign(200 + 70, 200))) << "the box is the picture's size";
}

// A burst is made at every cleared cell; a damaged particle texture or description is said
// once for the run, not at every burst.
TEST_F(BrokenPictures, ADamagedParticleTextureIsNamedOnceForManyBursts) {
    write("spark.png", "damaged");
    write("burst.plist", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                         "<key>maxParticles</key><integer>5</integer>"
                         "<key>textureFileName</key><string>spark.png</string></dict></plist>\n");
    write("junk.plist", "junk");
    Logged logged;
    for (int burst = 0; burst < 38; ++burst) {
        auto system = eng::ParticleSystemQuad::create("burst.plist");
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(eng::ParticleSystemQuad::create("junk.plist"), nullptr);
        EXPECT_EQ(eng::ParticleSystemQuad::create("gone.plist"), nullptr);
    }
    EXPECT_EQ(logged.countMentioning("spark.png"), 1) << logged.all();
    EXPECT_EQ(logged.countMentioning("junk.plist"), 1) << logged.all();
    EXPECT_EQ(logged.countMentioning("gone.plist"), 1) << logged.all();
}

TEST_F(BrokenPictures, SizesAreReadFromTheGeneratorsListing) {
    EXPECT_EQ(cache()->readExpectedSizes("# name w h\nbtn_pause.png 120 120\nbad line\n"
                                         "too_big.png 100000 10\nbg.jpg 1080 1920\n"),
              2);
    Logged logged;
    EXPECT_EQ(eng::Sprite::create("btn_pause.png")->getContentSize(), eng::Size(120, 120));
    EXPECT_EQ(eng::Sprite::create("bg.jpg")->getContentSize(), eng::Size(1080, 1920));
}

} // namespace
} // namespace rendertest
