// One scene with every kind of drawing node, rendered headless and checked pixel by pixel.
#include "tests/engine/support/RenderFixture.h"

#include "engine/label/Label.h"
#include "engine/label/LabelBMFont.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

#include <fstream>

namespace rendertest {
namespace {

using eng::Color3B;
using eng::Color4B;
using eng::Rect;
using eng::Size;
using eng::Vec2;

void writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

// A font of one glyph, 'A': an 8 × 10 box drawn at (1, 1) in a 10-unit cell, 10 apart.
void writeBoxFont(const std::filesystem::path& dir) {
    writePngWithBox((dir / "boxfont.png").string(), 16, 16, {0, 0, 0, 0}, 0, 0, 8, 10,
                    {255, 255, 255, 255});
    writeText(dir / "boxfont.fnt",
              "info face=\"Box\" size=10 bold=0 italic=0\n"
              "common lineHeight=12 base=10 scaleW=16 scaleH=16 pages=1 packed=0\n"
              "page id=0 file=\"boxfont.png\"\n"
              "chars count=2\n"
              "char id=65 x=0 y=0 width=8 height=10 xoffset=1 yoffset=1 xadvance=10 page=0\n"
              "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=10 page=0\n");
}

void writeYellowPuff(const std::filesystem::path& dir) {
    writeText(dir / "puff.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>maxParticles</key><integer>40</integer>
    <key>emissionRate</key><real>2400</real>
    <key>duration</key><real>-1</real>
    <key>particleLifespan</key><real>10</real>
    <key>speed</key><real>0</real>
    <key>sourcePositionVariancex</key><real>10</real>
    <key>sourcePositionVariancey</key><real>10</real>
    <key>startParticleSize</key><real>6</real>
    <key>finishParticleSize</key><real>-1</real>
    <key>startColorRed</key><real>1</real>
    <key>startColorGreen</key><real>1</real>
    <key>startColorBlue</key><real>0</real>
    <key>startColorAlpha</key><real>1</real>
    <key>finishColorRed</key><real>1</real>
    <key>finishColorGreen</key><real>1</real>
    <key>finishColorBlue</key><real>0</real>
    <key>finishColorAlpha</key><real>1</real>
    <key>blendFuncSource</key><integer>770</integer>
    <key>blendFuncDestination</key><integer>771</integer>
    <key>textureFileName</key><string>white.png</string>
</dict>
</plist>
)");
}

// Design space 300 × 200 drawn at two pixels per unit, so every check also covers the mapping
// from design units (y up) to pixels (y down).
class SceneRenderTest : public RenderFixture {
protected:
    void SetUp() override {
        startRenderer(600, 400, 200);
        writeSolidPng((dir / "white.png").string(), 20, 20, {255, 255, 255, 255});
        writeBoxFont(dir);
        writeYellowPuff(dir);
    }
};

TEST_F(SceneRenderTest, EveryKindOfNodeDrawsWhereAndHowItShould) {
    auto scene = eng::Scene::create();

    // A blue colour layer over the bottom-left 100 × 100.
    auto layer = eng::LayerColor::create(Color4B(0, 0, 200, 255), 100, 100);
    layer->setIgnoreAnchorPointForPosition(true);
    layer->setPosition(0, 0);
    scene->addChild(layer);

    auto plain = eng::Sprite::create("white.png");
    ASSERT_NE(plain, nullptr);
    plain->setPosition(150, 150);
    scene->addChild(plain);

    // Orange at half opacity over the blue layer: the layer shows through.
    auto faded = eng::Sprite::create("white.png");
    faded->setColor(Color3B(255, 128, 0));
    faded->setOpacity(128);
    faded->setPosition(30, 30);
    scene->addChild(faded);

    // Green added onto blue gives cyan-ish; a normal sprite would hide the blue.
    auto additive = eng::Sprite::create("white.png");
    additive->setColor(Color3B(0, 100, 0));
    additive->setBlendMode(eng::BlendMode::Additive);
    additive->setPosition(70, 70);
    scene->addChild(additive);

    auto outlined = eng::Label::createWithTTF("Hi", kFont, 24);
    ASSERT_NE(outlined, nullptr);
    outlined->setTextColor(Color4B::WHITE);
    outlined->enableOutline(Color4B(255, 0, 0, 255), 2);
    outlined->setPosition(150, 60);
    scene->addChild(outlined);

    auto wrapped = eng::Label::createWithTTF("one two three four", kFont, 12, Size(60, 0),
                                             eng::TextHAlignment::CENTER);
    ASSERT_NE(wrapped, nullptr);
    wrapped->setPosition(240, 60);
    scene->addChild(wrapped);

    auto bitmap = eng::LabelBMFont::create("A A", "boxfont.fnt");
    ASSERT_NE(bitmap, nullptr);
    bitmap->setBMFontSize(20); // twice the size the font was made at
    bitmap->setAnchorPoint(Vec2(0, 0));
    bitmap->setPosition(40, 150);
    scene->addChild(bitmap);

    auto puff = eng::ParticleSystemQuad::create("puff.plist");
    ASSERT_NE(puff, nullptr);
    puff->setPosition(250, 160);
    scene->addChild(puff);

    renderFrames(scene, 3);
    ASSERT_TRUE(renderer->savePng(outputPath("scene.png")));

    // Colour layer, plain sprite, and the clear colour between them.
    EXPECT_TRUE(near(pixelAtDesign(50, 95), {0, 0, 200}, 2));
    EXPECT_TRUE(near(pixelAtDesign(150, 150), {255, 255, 255}, 2));
    EXPECT_TRUE(near(pixelAtDesign(150, 170), {0, 0, 0}, 2));
    // Tinted and faded: half of (255, 128, 0) over half of the layer's blue.
    EXPECT_TRUE(near(pixelAtDesign(30, 30), {128, 64, 100}, 4));
    // Additive: the green adds to the blue under it.
    EXPECT_TRUE(near(pixelAtDesign(70, 70), {0, 100, 200}, 3));

    // The outlined label: white fill and red outline inside its box, nothing outside it.
    const Rect box = outlined->getBoundingBox();
    EXPECT_NEAR(box.size.height, 24 * 1.17, 6); // the font's line height at 24, plus outline
    int white = 0, red = 0;
    int x0, y0, x1, y1;
    designToPixels(box, x0, y0, x1, y1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Rgba p = pixelAt(x, y);
            white += near(p, {255, 255, 255}, 30);
            red += near(p, {255, 0, 0}, 30);
        }
    EXPECT_GT(white, 40);
    EXPECT_GT(red, 40);
    EXPECT_EQ(countInkInRing(box, 1, 12), 0);

    // The wrapped label keeps its 60-unit box and breaks into lines that stay inside it.
    const Rect wrapBox = wrapped->getBoundingBox();
    EXPECT_FLOAT_EQ(wrapBox.size.width, 60);
    EXPECT_GE(wrapped->getStringNumLines(), 2);
    EXPECT_GT(countInk(wrapBox), 100);
    EXPECT_EQ(countInkInRing(wrapBox, 1, 12), 0);

    // The bitmap label at twice its size: two glyph boxes of 16 × 20 with a gap between.
    const Rect bmBox = bitmap->getBoundingBox();
    EXPECT_FLOAT_EQ(bmBox.size.width, 60);
    EXPECT_FLOAT_EQ(bmBox.size.height, 24);
    EXPECT_TRUE(near(pixelAtDesign(40 + 10, 150 + 12), {255, 255, 255}, 2)); // first A
    EXPECT_TRUE(near(pixelAtDesign(40 + 30, 150 + 12), {0, 0, 0}, 2));       // the space
    EXPECT_TRUE(near(pixelAtDesign(40 + 50, 150 + 12), {255, 255, 255}, 2)); // second A
    EXPECT_EQ(countInkInRing(bmBox, 1, 12), 0);

    // The particles: all emitted at once, yellow, within the emitter's variance.
    EXPECT_EQ(puff->getParticleCount(), 40);
    const Rect spread(250 - 13, 160 - 13, 26, 26);
    int yellow = 0;
    designToPixels(spread, x0, y0, x1, y1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            yellow += near(pixelAt(x, y), {255, 255, 0}, 8);
    EXPECT_GT(yellow, 200);
    EXPECT_EQ(countInkInRing(spread, 1, 20), 0);
}

TEST_F(SceneRenderTest, ConsecutiveDrawsOfOneTextureAndBlendShareOneCall) {
    writeSolidPng((dir / "other.png").string(), 20, 20, {255, 0, 0, 255});
    struct Case {
        const char* name;
        std::vector<std::string> files;
        std::vector<eng::BlendMode> blends;
        std::size_t calls;
    };
    using eng::BlendMode;
    const std::vector<Case> cases = {
        {"one texture", {"white.png", "white.png", "white.png", "white.png"}, {}, 1},
        {"alternating textures", {"white.png", "other.png", "white.png", "other.png"}, {}, 4},
        {"a blend change splits the batch",
         {"white.png", "white.png", "white.png", "white.png"},
         {BlendMode::Normal, BlendMode::Normal, BlendMode::Additive, BlendMode::Additive},
         2},
    };
    for (const Case& c : cases) {
        auto scene = eng::Scene::create();
        for (std::size_t i = 0; i < c.files.size(); ++i) {
            auto s = eng::Sprite::create(c.files[i]);
            s->setPosition(20 + 30 * float(i), 100);
            if (!c.blends.empty())
                s->setBlendMode(c.blends[i]);
            scene->addChild(s);
        }
        renderFrames(scene, 1);
        EXPECT_EQ(renderer->getDrawCallsLastFrame(), c.calls) << c.name;
    }
}

// A frame that would show what is on screen is not drawn again; any change of what is drawn,
// a window that lost its pixels, or a capture draws it.
TEST_F(SceneRenderTest, OnlyAFrameThatShowsSomethingNewIsDrawn) {
    auto scene = eng::Scene::create();
    auto sprite = eng::Sprite::create("white.png");
    sprite->setPosition(150, 100);
    scene->addChild(sprite);
    renderFrames(scene, 1);
    std::size_t presented = renderer->getPresentedFrames();
    renderFrames(scene, 3);
    EXPECT_EQ(renderer->getPresentedFrames(), presented) << "nothing changed";

    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    const std::vector<Change> changes = {
        {"moved", [&] { sprite->setPosition(160, 100); }},
        {"faded", [&] { sprite->setOpacity(128); }},
        {"tinted", [&] { sprite->setColor(eng::Color3B(255, 0, 0)); }},
        {"hidden", [&] { sprite->setVisible(false); }},
        {"window exposed", [&] { renderer->setRedrawNeeded(); }},
    };
    for (const Change& c : changes) {
        c.apply();
        presented = renderer->getPresentedFrames();
        renderFrames(scene, 2);
        EXPECT_EQ(renderer->getPresentedFrames(), presented + 1) << c.name;
    }
    // What is on screen stays right through the frames left out.
    sprite->setVisible(true);
    renderFrames(scene, 3);
    EXPECT_TRUE(near(pixelAtDesign(160, 100), {128, 0, 0}, 3)); // red at half opacity

    presented = renderer->getPresentedFrames();
    renderer->requestCapture(outputPath("same.png"));
    renderFrames(scene, 1);
    EXPECT_EQ(renderer->getPresentedFrames(), presented + 1) << "a capture draws";
    EXPECT_TRUE(std::filesystem::exists(outputPath("same.png")));
}

// A renderer that draws only the frames it captures reads a picture's pixels when a captured
// frame first draws it; the picture has its size from the start.
TEST_F(SceneRenderTest, APictureLoadedWhileNotDrawingIsReadWhenCaptured) {
    renderer->setRasterising(false);
    writePngWithBox((dir / "boxed.png").string(), 20, 20, {0, 0, 255, 255}, 5, 5, 10, 10,
                    {255, 255, 0, 255});
    auto scene = eng::Scene::create();
    auto sprite = eng::Sprite::create("boxed.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), eng::Size(20, 20));
    EXPECT_TRUE(eng::Sprite::create("missing.png")->getTexture()->isPlaceholder());
    sprite->setPosition(150, 100);
    scene->addChild(sprite);
    renderer->requestCapture(outputPath("deferred.png"));
    renderFrames(scene, 1);
    ASSERT_TRUE(renderer->lastCaptureSucceeded());
    EXPECT_TRUE(near(pixelAtDesign(150, 100), {255, 255, 0}, 2));
    EXPECT_TRUE(near(pixelAtDesign(142, 92), {0, 0, 255}, 2));
}

TEST_F(SceneRenderTest, TexturesComeBackAfterTheDeviceIsLost) {
    auto scene = eng::Scene::create();
    auto sprite = eng::Sprite::create("white.png");
    sprite->setPosition(150, 100);
    scene->addChild(sprite);
    auto label = eng::Label::createWithTTF("Lost", kFont, 20);
    label->setPosition(150, 40);
    scene->addChild(label);
    renderFrames(scene, 1);
    const int inkBefore = countInk(label->getBoundingBox());

    renderer->reloadTextures();
    renderFrames(scene, 1);
    EXPECT_TRUE(near(pixelAtDesign(150, 100), {255, 255, 255}, 2));
    EXPECT_EQ(countInk(label->getBoundingBox()), inkBefore);
}

} // namespace
} // namespace rendertest
