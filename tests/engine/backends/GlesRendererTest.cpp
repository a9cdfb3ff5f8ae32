// The OpenGL ES backend on its own in a small EGL context: its blend equations, batches too big
// for 16-bit indices, rectangles of a picture replaced, and pictures that outlive a context.
#include "tests/engine/backends/EglContext.h"

#include "engine/backends/gles/GlesRenderer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace glestest {
namespace {

constexpr int kSize = 64;

struct Rgb {
    int r, g, b;
};

class GlesRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!context.create(kSize, kSize))
            GTEST_SKIP() << "EGL gives no OpenGL ES 2.0 context here: " << context.getError();
        renderer = std::make_unique<eng::gles::GlesRenderer>(nullptr);
        renderer->setSurfaceSize(kSize, kSize);
        ASSERT_TRUE(renderer->onContextCreated());
        // One design unit a pixel, y up from the bottom.
        renderer->setViewTransform({1, 1, float(kSize)});
    }
    void TearDown() override { renderer.reset(); }

    // An axis-aligned rectangle in pixels from the top-left, the whole picture on it.
    void quad(float x, float y, float w, float h, eng::Color4B colour, eng::Texture2D* texture,
              eng::BlendMode blend = eng::BlendMode::Normal) {
        const float top = float(kSize) - y, bottom = float(kSize) - y - h;
        const eng::Vertex v[4] = {{x, top, colour, 0, 0},
                                  {x + w, top, colour, 1, 0},
                                  {x, bottom, colour, 0, 1},
                                  {x + w, bottom, colour, 1, 1}};
        const std::uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
        renderer->drawTriangles(texture, v, 4, indices, 6, blend);
    }
    Rgb pixel(int x, int y) {
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(renderer->readPixels(rgba, w, h));
        if (x >= w || y >= h)
            return {-1, -1, -1};
        const std::uint8_t* p = &rgba[(std::size_t(y) * w + x) * 4];
        return {p[0], p[1], p[2]};
    }

    EglContext context;
    std::unique_ptr<eng::gles::GlesRenderer> renderer;
};

bool near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// A half-transparent orange over a blue-grey, in each mode, drawn as plain colour, as a
// texture, and as a white texture tinted by the vertex colour: straight (not premultiplied)
// colours, weighted by their alpha except one to one.
TEST_F(GlesRendererTest, BlendsAsTheSdlBackendDoes) {
    const eng::Color4B orange(200, 100, 50, 128);
    const std::uint8_t orangeTexel[4] = {200, 100, 50, 128};
    const std::uint8_t whiteTexel[4] = {255, 255, 255, 255};
    auto orangeTexture = renderer->createTextureFromRGBA(1, 1, orangeTexel);
    auto whiteTexture = renderer->createTextureFromRGBA(1, 1, whiteTexel);
    ASSERT_TRUE(orangeTexture && whiteTexture);
    struct Case {
        const char* name;
        eng::BlendMode blend;
        Rgb expected;
    } cases[] = {
        {"normal", eng::BlendMode::Normal, {120, 90, 85}},
        {"additive", eng::BlendMode::Additive, {140, 130, 145}},
        {"one one", eng::BlendMode::OneOne, {240, 180, 170}},
    };
    for (const Case& c : cases) {
        renderer->beginFrame(eng::Color4B::BLACK);
        quad(0, 0, kSize, kSize, eng::Color4B(40, 80, 120, 255), nullptr);
        quad(0, 0, 16, 16, orange, nullptr, c.blend);
        quad(16, 0, 16, 16, eng::Color4B::WHITE, orangeTexture.get(), c.blend);
        quad(32, 0, 16, 16, orange, whiteTexture.get(), c.blend);
        renderer->endFrame();
        for (int x : {8, 24, 40}) {
            const Rgb p = pixel(x, 8);
            EXPECT_TRUE(near(p, c.expected, 2))
                << c.name << " at x " << x << ": " << p.r << "," << p.g << "," << p.b;
        }
        EXPECT_TRUE(near(pixel(56, 40), {40, 80, 120}, 0)) << c.name;
    }
}

// Sixteen thousand one-pixel quads of one colour run are one batch of more vertices than 16-bit
// indices count; every pixel must show the last quad drawn on it.
TEST_F(GlesRendererTest, DrawsABatchTooBigForShortIndices) {
    constexpr int kQuads = 16400; // 65 600 vertices
    auto colourOf = [](int i) {
        return eng::Color4B(std::uint8_t(i * 7), std::uint8_t(i / (kSize * kSize) * 60),
                            std::uint8_t(255 - i % 251), 255);
    };
    renderer->beginFrame(eng::Color4B::BLACK);
    for (int i = 0; i < kQuads; ++i) {
        const int cell = i % (kSize * kSize);
        quad(float(cell % kSize), float(cell / kSize), 1, 1, colourOf(i), nullptr);
    }
    renderer->endFrame();
    EXPECT_EQ(renderer->getDrawCallsLastFrame(), 1u);
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer->readPixels(rgba, w, h));
    int wrong = 0;
    for (int cell = 0; cell < kSize * kSize; ++cell) {
        int last = cell;
        while (last + kSize * kSize < kQuads)
            last += kSize * kSize;
        const eng::Color4B want = colourOf(last);
        const std::uint8_t* p = &rgba[std::size_t(cell) * 4];
        wrong += p[0] != want.r || p[1] != want.g || p[2] != want.b;
    }
    EXPECT_EQ(wrong, 0);
}

// A rectangle replaced from rows wider than it (a glyph page's dirty rectangle) shows at once
// and is still there after the context is lost, as is every picture held meanwhile; a picture
// that outlives its renderer is let go without GL.
TEST_F(GlesRendererTest, ReplacedRectanglesSurviveALostContext) {
    std::vector<std::uint8_t> red(4 * 4 * 4);
    for (std::size_t i = 0; i < red.size(); i += 4) {
        red[i] = 255;
        red[i + 3] = 255;
    }
    auto page = renderer->createTextureFromRGBA(4, 4, red.data());
    ASSERT_TRUE(page);
    // Two green pixels a row, rows three pixels apart.
    std::vector<std::uint8_t> green(3 * 4 * 2, 0);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 2; ++col) {
            green[std::size_t(row * 12 + col * 4 + 1)] = 255;
            green[std::size_t(row * 12 + col * 4 + 3)] = 255;
        }
    ASSERT_TRUE(renderer->updateTexture(page.get(), 1, 1, 2, 2, green.data(), 12));

    auto draw = [&] {
        renderer->beginFrame(eng::Color4B::BLACK);
        quad(0, 0, 4, 4, eng::Color4B::WHITE, page.get());
        renderer->endFrame();
    };
    auto expectPage = [&](const char* when) {
        EXPECT_TRUE(near(pixel(0, 0), {255, 0, 0}, 0)) << when;
        for (auto [x, y] : {std::pair{1, 1}, {2, 1}, {1, 2}, {2, 2}})
            EXPECT_TRUE(near(pixel(x, y), {0, 255, 0}, 0)) << when << " at " << x << "," << y;
        EXPECT_TRUE(near(pixel(3, 2), {255, 0, 0}, 0)) << when;
        EXPECT_TRUE(near(pixel(1, 3), {255, 0, 0}, 0)) << when;
    };
    draw();
    expectPage("after the update");

    renderer->onContextLost();
    context.destroy();
    draw(); // runs without drawing
    EXPECT_FALSE(renderer->hasContext());
    ASSERT_TRUE(context.create(kSize, kSize)) << context.getError();
    ASSERT_TRUE(renderer->onContextCreated());
    draw();
    expectPage("in the new context");

    renderer.reset();
    EXPECT_EQ(page->getPixelsWide(), 4); // still held, and let go after the renderer
}

} // namespace
} // namespace glestest
