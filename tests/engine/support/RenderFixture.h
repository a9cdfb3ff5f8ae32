// A director drawing into SDL's software renderer, fixture files made on the spot, pixel reads.
#pragma once

#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/files/FileUtils.h"
#include "engine/math/Rect.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace rendertest {

inline constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

// A PNG of one colour, or with a rectangle of another colour inside (x, y from the top-left).
void writeSolidPng(const std::string& path, int w, int h, Rgba colour);
void writePngWithBox(const std::string& path, int w, int h, Rgba background, int bx, int by, int bw,
                     int bh, Rgba box);

class RenderFixture : public ::testing::Test {
protected:
    // A frame of frameW × frameH pixels with a design height of designH (fixed height).
    void startRenderer(int frameW, int frameH, float designH);
    void TearDown() override;

    // Runs the scene for a number of frames of 1/60 s, then reads the last frame.
    void renderFrames(eng::Scene* scene, int frames);
    Rgba pixelAtDesign(float x, float y) const;
    Rgba pixelAt(int px, int py) const;
    // Pixel rectangle of a rectangle in design units (y up).
    void designToPixels(const eng::Rect& r, int& x0, int& y0, int& x1, int& y1) const;
    // Pixels differing from the clear colour inside the rectangle, grown by `grow` pixels.
    int countInk(const eng::Rect& designRect, int grow = 0) const;
    // Ink in the ring between the rectangle grown by `inner` and by `outer` pixels.
    int countInkInRing(const eng::Rect& designRect, int inner, int outer) const;
    std::string outputPath(const std::string& name) const;

    std::filesystem::path dir; // fixture files
    eng::sdl::SdlRenderer* renderer = nullptr;
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
    float scale = 1;
    float designHeight = 0;
};

bool isInk(const Rgba& p);
bool near(const Rgba& p, Rgba expected, int tolerance);

} // namespace rendertest
