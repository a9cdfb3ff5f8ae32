// The engine set up as the game runs it, for the asset tests: the built resource folder, the
// game's two search-path lists and a director drawing into SDL's software renderer at one pixel
// per design unit, so a drawn node can be read back pixel for pixel.
#pragma once

#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/math/Color.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/assets/Resources.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace assettest {

// The search paths the game sets on start-up: "ipadhd_cn" first only on a Chinese device.
struct Device {
    const char* name;
    std::vector<std::string> searchPaths;
};
inline const Device kEnglishDevice{"English device", {"ipadhd_en"}};
inline const Device kChineseDevice{"Chinese device", {"ipadhd_cn", "ipadhd_en"}};
inline const Device kDevices[] = {kEnglishDevice, kChineseDevice};

// Pixels read back from the frame: RGBA rows from the top. Drawn onto a transparent frame with
// normal blending, an opaque pixel reads back as its own colour and a clear one as nothing.
struct DrawnImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    Pixel at(int x, int y) const;
    // Pixels with any coverage or colour.
    int countInk() const;
};

class EngineStage : public ::testing::Test {
protected:
    // Large enough for the largest picture (the praise font's page, the long-screen background).
    static constexpr int kFrameWidth = 2048;
    static constexpr int kFrameHeight = 2340;

    void SetUp() override;
    void TearDown() override;

    // Sets the device's search paths (which empties the file lookup cache).
    static void useDevice(const Device& device);
    // The folder below the resource root the engine finds the name in, or "" when none has it.
    static std::string folderFound(std::string_view name);

    // Shows the node alone, the top-left of its box at the frame's top-left, for one frame of
    // dt seconds, and reads back its box (clipped to the frame).
    DrawnImage draw(eng::Node* node, float dt = 0);
    // Puts the node on stage without drawing it; frames are stepped with step().
    void stage(eng::Node* node);
    // One frame of 1/60 s.
    void step();
    // The whole frame as last drawn.
    DrawnImage readFrame() const;

    eng::sdl::SdlRenderer* renderer = nullptr;
    eng::RefPtr<eng::Scene> scene;
};

} // namespace assettest
