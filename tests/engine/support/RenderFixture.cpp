// The software-rendered director of the render tests and its helpers.
#include "tests/engine/support/RenderFixture.h"

#include "engine/label/TextRasterizer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <random>

namespace rendertest {

namespace {
// Fills the whole surface, then paints the box over it. SDL_FillRect writes raw pixels without
// blending, so a box with low alpha replaces the background instead of mixing with it.
void writePng(const std::string& path, int w, int h, Rgba background, const SDL_Rect* boxRect,
              Rgba box) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr,
                 SDL_MapRGBA(s->format, Uint8(background.r), Uint8(background.g),
                             Uint8(background.b), Uint8(background.a)));
    if (boxRect)
        SDL_FillRect(
            s, boxRect,
            SDL_MapRGBA(s->format, Uint8(box.r), Uint8(box.g), Uint8(box.b), Uint8(box.a)));
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}
} // namespace

void writeSolidPng(const std::string& path, int w, int h, Rgba colour) {
    writePng(path, w, h, colour, nullptr, {});
}

void writePngWithBox(const std::string& path, int w, int h, Rgba background, int bx, int by, int bw,
                     int bh, Rgba box) {
    SDL_Rect r{bx, by, bw, bh};
    writePng(path, w, h, background, &r, box);
}

// One channel above 24 is enough, and exactly 24 still counts as black. This works as an ink test
// because startRenderer clears to black.
bool isInk(const Rgba& p) {
    return p.r > 24 || p.g > 24 || p.b > 24;
}

// The tolerance is inclusive and applies to each channel alone: with t = 2, 10 matches 12 but not
// 13. Alpha is not compared.
bool near(const Rgba& p, Rgba e, int t) {
    return std::abs(p.r - e.r) <= t && std::abs(p.g - e.g) <= t && std::abs(p.b - e.b) <= t;
}

void RenderFixture::startRenderer(int frameW, int frameH, float designH) {
    std::random_device rd;
    // The random suffix keeps test processes that run side by side out of each other's files.
    dir = std::filesystem::temp_directory_path() / ("tilmoran-render-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    eng::FileUtils::getInstance()->setResourceRoot(dir.string());
    eng::FileUtils::getInstance()->setSearchPaths({});

    eng::Director::destroyInstance();
    auto* director = eng::Director::getInstance();
    auto view = eng::GLView::create(frameW, frameH);
    // The design width follows the frame's aspect ratio: 540 × 960 pixels with a design height of
    // 1920 gives 540 * 1920 / 960 = 1080.
    view->setDesignResolutionSize(float(frameW) * designH / float(frameH), designH,
                                  eng::ResolutionPolicy::FIXED_HEIGHT);
    director->setOpenGLView(view);
    auto sdl = eng::sdl::SdlRenderer::createSoftware(frameW, frameH);
    ASSERT_NE(sdl, nullptr);
    // Only borrowed: the director owns the renderer after the move, so this pointer must not be
    // used once TearDown has destroyed the director.
    renderer = sdl.get();
    director->setRenderer(std::move(sdl));
    director->setClearColor(eng::Color4B::BLACK);
    scale = view->getScaleY();
    designHeight = designH;
}

void RenderFixture::TearDown() {
    eng::Director::destroyInstance();
    eng::FileUtils::destroyInstance();
    std::error_code ec;
    // dir is empty if startRenderer never ran. The error code overload keeps a failed removal from
    // throwing out of TearDown.
    if (!dir.empty())
        std::filesystem::remove_all(dir, ec);
}

void RenderFixture::renderFrames(eng::Scene* scene, int frames) {
    auto* director = eng::Director::getInstance();
    director->runWithScene(scene);
    for (int i = 0; i < frames; ++i)
        director->tick(1.0f / 60);
    ASSERT_TRUE(renderer->readPixels(pixels, width, height));
}

Rgba RenderFixture::pixelAt(int px, int py) const {
    // Outside the frame the result is all zeros, which isInk rejects, so countInk may grow a
    // rectangle past the edges.
    if (px < 0 || py < 0 || px >= width || py >= height)
        return {};
    const std::uint8_t* p = &pixels[(std::size_t(py) * width + px) * 4];
    return {p[0], p[1], p[2], p[3]};
}

Rgba RenderFixture::pixelAtDesign(float x, float y) const {
    // Design y points up and pixel rows run down: with height 1920 and scale 0.5, y = 1800 lands
    // on row (1920 - 1800) * 0.5 = 60.
    return pixelAt(int(x * scale), int((designHeight - y) * scale));
}

void RenderFixture::designToPixels(const eng::Rect& r, int& x0, int& y0, int& x1, int& y1) const {
    // Rounding outwards includes partly covered edge pixels; x1 and y1 are exclusive. The top edge
    // in design units, getMaxY, gives the first row y0.
    x0 = int(std::floor(r.getMinX() * scale));
    x1 = int(std::ceil(r.getMaxX() * scale));
    y0 = int(std::floor((designHeight - r.getMaxY()) * scale));
    y1 = int(std::ceil((designHeight - r.getMinY()) * scale));
}

int RenderFixture::countInk(const eng::Rect& r, int grow) const {
    int x0, y0, x1, y1;
    designToPixels(r, x0, y0, x1, y1);
    int n = 0;
    for (int y = y0 - grow; y < y1 + grow; ++y)
        for (int x = x0 - grow; x < x1 + grow; ++x)
            n += isInk(pixelAt(x, y));
    return n;
}

int RenderFixture::countInkInRing(const eng::Rect& r, int inner, int outer) const {
    // The smaller area lies inside the larger one, so the difference is the ring's ink; this needs
    // inner <= outer.
    return countInk(r, outer) - countInk(r, inner);
}

std::string RenderFixture::outputPath(const std::string& name) const {
    return std::string(RENDER_OUTPUT_DIR) + "/" + name;
}

} // namespace rendertest
