// The game drawn through the OpenGL ES backend in a real EGL context (Mesa's llvmpipe here):
// its frames against SDL's software renderer drawing the very same frames, a lost context
// that comes back to the same picture, and an unchanged frame that costs no drawing.
#include "tests/engine/backends/EglContext.h"
#include "tests/engine/backends/TwinRenderer.h"
#include "tests/support/GameJourney.h"
#include "tests/support/PlayLaunch.h"

#include "engine/director/Director.h"
#include "engine/pictures/PictureFiles.h"
#include "engine/scene/BlendProtocol.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#ifndef GLES_OUTPUT_DIR
#error "GLES_OUTPUT_DIR must name the folder the frames are written to"
#endif

namespace glestest {
namespace {

using gametest::BoardKind;
using gametest::Journey;
using gametest::LaunchOptions;

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
// Of the 20 736 blocks of a frame, how many may differ between the two renderers: three tenths
// of a percent, room for the particles' and the scaled pictures' edges (SDL's software renderer
// samples the nearest texel where GL filters) that a frame in the middle of a clear has many of.
constexpr int kBlockLimit = 60;

struct Picture {
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
};

// How many 10 × 10 pixel blocks of two pictures differ by more than a tenth in their mean
// colour. Two rasterisers place the edges of triangles and round filtered texels a little
// differently, which averages out in a block; a missing sprite, a wrong blend or a glyph in
// the wrong place does not.
// Blocks touching `skip` (pixels: x0, y0, x1, y1) are left out.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool touches(int x, int y, int size) const {
        return x < x1 && x + size > x0 && y < y1 && y + size > y0;
    }
};

int differentBlocks(const Picture& a, const Picture& b, const PixelRect& skip = {}) {
    if (a.width != b.width || a.height != b.height)
        return a.width * a.height;
    constexpr int kBlock = 10;
    int count = 0;
    for (int by = 0; by + kBlock <= a.height; by += kBlock) {
        for (int bx = 0; bx + kBlock <= a.width; bx += kBlock) {
            if (skip.touches(bx, by, kBlock))
                continue;
            long sum[2][3] = {};
            for (int y = by; y < by + kBlock; ++y) {
                for (int x = bx; x < bx + kBlock; ++x) {
                    const std::size_t at = (std::size_t(y) * a.width + x) * 4;
                    for (int c = 0; c < 3; ++c) {
                        sum[0][c] += a.rgba[at + c];
                        sum[1][c] += b.rgba[at + c];
                    }
                }
            }
            for (int c = 0; c < 3; ++c) {
                if (std::labs(sum[0][c] - sum[1][c]) > 255 * kBlock * kBlock / 10) {
                    ++count;
                    break;
                }
            }
        }
    }
    return count;
}

void savePng(const Picture& p, const std::string& name) {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(p.rgba.data()), p.width,
                                           p.height, 32, p.width * 4, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    const std::string path = std::string(GLES_OUTPUT_DIR) + "/" + name + ".png";
    EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

class GlesGameRender : public ::testing::Test {
protected:
    void SetUp() override {
        if (!context.create(kWidth, kHeight))
            GTEST_SKIP() << "EGL gives no OpenGL ES 2.0 context here, so nothing can be drawn "
                            "through it: "
                         << context.getError();
        // Every harness made from here on draws through both backends.
        testsupport::HarnessHooks::addSetup([this](testsupport::AppHarness&) {
            auto gles = std::make_unique<eng::gles::GlesRenderer>(eng::pictures::decodePictureFile);
            gles->setSurfaceSize(kWidth, kHeight);
            contextReady = gles->onContextCreated();
            auto renderer = std::make_unique<TwinRenderer>(
                std::move(gles), eng::sdl::SdlRenderer::createSoftware(kWidth, kHeight));
            twin = renderer.get();
            eng::Director::getInstance()->setRenderer(std::move(renderer));
        });
    }
    void TearDown() override { testsupport::HarnessHooks::clear(); }

    Picture glesFrame() {
        Picture p;
        EXPECT_TRUE(twin->gles().readPixels(p.rgba, p.width, p.height));
        return p;
    }
    Picture softwareFrame() {
        Picture p;
        EXPECT_TRUE(twin->software().readPixels(p.rgba, p.width, p.height));
        return p;
    }
    // The frame just drawn by both, kept for a person to look at, and how far apart they are.
    void expectSameFrame(const std::string& name, int limit, const PixelRect& skip = {}) {
        const Picture gles = glesFrame(), software = softwareFrame();
        savePng(gles, name + "-gles");
        savePng(software, name + "-software");
        const int blocks = differentBlocks(gles, software, skip);
        RecordProperty(name + "-blocks", blocks);
        std::printf("%s: %d of the frame's blocks differ\n", name.c_str(), blocks);
        EXPECT_LE(blocks, limit) << name << ": " << blocks << " blocks differ";
    }

    // Where the nodes drawn one to one are on screen, in pixels.
    static std::vector<PixelRect> oneOneRects() {
        std::vector<PixelRect> out;
        auto* director = eng::Director::getInstance();
        std::function<void(eng::Node*)> visit = [&](eng::Node* node) {
            auto* blended = dynamic_cast<eng::BlendProtocol*>(node);
            if (blended && blended->getBlendMode() == eng::BlendMode::OneOne && node->getParent()) {
                const eng::Rect world =
                    node->getParent()->getNodeToWorldTransform().apply(node->getBoundingBox());
                const eng::Vec2 topLeft =
                    director->convertToUI(eng::Vec2(world.getMinX(), world.getMaxY()));
                const eng::Vec2 bottomRight =
                    director->convertToUI(eng::Vec2(world.getMaxX(), world.getMinY()));
                out.push_back({int(std::floor(topLeft.x)) - 1, int(std::floor(topLeft.y)) - 1,
                               int(std::ceil(bottomRight.x)) + 1,
                               int(std::ceil(bottomRight.y)) + 1});
            }
            for (const auto& child : node->getChildren())
                visit(child.get());
        };
        visit(director->getRunningScene());
        return out;
    }

    EglContext context;
    TwinRenderer* twin = nullptr;
    bool contextReady = false;
};

// A colourful square board and a tray whose first piece completes three rows at once.
LaunchOptions clearingGame() {
    std::string cells;
    for (int row = 0; row < 3; ++row) {
        for (int col = 3; col < 10; ++col) {
            cells += std::to_string(row) + "," + std::to_string(col) + "," +
                     std::to_string(1 + (row + col) % 6) + ",";
        }
    }
    cells += "5,2,2,6,2,2,6,3,5,8,7,6,8,8,6,9,0,3";
    return Journey::resumed(BoardKind::Square, cells, "18,4,0,16,5,1,3,1,2", 3140);
}

TEST_F(GlesGameRender, MenuAndTutorialMatchTheSoftwareFrames) {
    testsupport::PlayLaunch launch;
    ASSERT_TRUE(contextReady);
    launch.harness().advance(0.5);
    expectSameFrame("menu", kBlockLimit);
    ASSERT_TRUE(launch.openMode(testsupport::PlayBoard::Hex));
    launch.harness().advance(1.0);
    expectSameFrame("hex-tutorial", kBlockLimit);
}

TEST_F(GlesGameRender, PlayDragAndClearMatchTheSoftwareFrames) {
    Journey j(clearingGame());
    ASSERT_TRUE(contextReady);
    j.advance(0.3);
    expectSameFrame("square-resumed", kBlockLimit);

    // The highlighted cells under a dragged piece are drawn additively.
    j.pickSlot(0);
    j.moveAnchorTo(hexPosition{0, 0});
    j.step();
    expectSameFrame("square-drag", kBlockLimit);

    // Into the wave: bursting cells, particles and the score labels.
    j.release();
    j.advance(0.75);
    expectSameFrame("square-clear", kBlockLimit);

    // The praise's glow adds one to one here and as plain additive in SDL's software renderer
    // (the one blend it lacks): apart from its rectangle the frames agree, and inside it the
    // glow adds more light than the additive one, on the whole (pixel by pixel, SDL samples the
    // scaled glow's nearest texel where GL filters, which can come out either way).
    j.advance(0.4);
    const std::vector<PixelRect> glows = oneOneRects();
    ASSERT_EQ(glows.size(), 1u) << "the praise's glow is not showing";
    const PixelRect& glow = glows[0];
    expectSameFrame("square-praise", kBlockLimit, glow);
    const Picture gles = glesFrame(), software = softwareFrame();
    long long glesLight = 0, softwareLight = 0;
    for (int y = std::max(glow.y0, 0); y < std::min(glow.y1, kHeight); ++y) {
        for (int x = std::max(glow.x0, 0); x < std::min(glow.x1, kWidth); ++x) {
            const std::size_t at = (std::size_t(y) * kWidth + x) * 4;
            for (int c = 0; c < 3; ++c) {
                glesLight += gles.rgba[at + c];
                softwareLight += software.rgba[at + c];
            }
        }
    }
    EXPECT_GT(glesLight, softwareLight);

    j.advance(2.0);
    expectSameFrame("square-after-clear", kBlockLimit);
}

TEST_F(GlesGameRender, ALostContextComesBackToTheSameFrame) {
    Journey j(clearingGame());
    ASSERT_TRUE(contextReady);
    j.advance(1.0);
    twin->gles().setRedrawNeeded();
    j.step();
    const Picture before = glesFrame();

    // As a GLSurfaceView does after the app comes back: the old context and everything in it
    // goes, the game goes on meanwhile, and a new context is made current.
    twin->gles().onContextLost();
    context.destroy();
    j.step();
    EXPECT_FALSE(twin->gles().hasContext());
    ASSERT_TRUE(context.create(kWidth, kHeight)) << context.getError();
    ASSERT_TRUE(twin->gles().onContextCreated());
    j.step();
    const Picture after = glesFrame();
    savePng(after, "context-remade");
    EXPECT_EQ(differentBlocks(before, after), 0);
    EXPECT_TRUE(before.rgba == after.rgba) << "the frame after the new context is not the same";
    expectSameFrame("context-remade", kBlockLimit);
}

TEST_F(GlesGameRender, AnUnchangedFrameDrawsNothing) {
    Journey j(clearingGame());
    ASSERT_TRUE(contextReady);
    j.advance(1.0);
    eng::gles::GlesRenderer& gles = twin->gles();
    const std::size_t drawCalls = gles.getDrawCallsTotal();
    const std::size_t presented = gles.getPresentedFrames();
    j.step(10);
    EXPECT_EQ(gles.getDrawCallsTotal(), drawCalls) << "an idle game drew";
    EXPECT_EQ(gles.getPresentedFrames(), presented);
    EXPECT_GE(gles.getSkippedFrames(), 10u);

    // A touch that lifts a piece changes the frame, and it is drawn.
    j.pickSlot(0);
    j.step();
    EXPECT_GT(gles.getPresentedFrames(), presented);
    EXPECT_GT(gles.getDrawCallsTotal(), drawCalls);
}

} // namespace
} // namespace glestest
