// Renders both play scenes in the middle of a clear, on a normal and a long screen, to PNG files
// for people to look at, and checks the frames hold the board, the tray and the effects.
#include "tests/support/GameJourney.h"

#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/director/Director.h"

#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>
#include <set>

#ifndef TILMORAN_SCREENSHOT_DIR
#error "TILMORAN_SCREENSHOT_DIR must name the folder the screens are written to"
#endif

namespace gametest {
namespace {

struct ScreenCase {
    const char* name;
    BoardKind board;
    int width;
    int height;
};
void PrintTo(const ScreenCase& c, std::ostream* out) {
    *out << c.name;
}

// A colourful board with a move that clears several lines at once.
LaunchOptions midClearGame(BoardKind board) {
    if (board == BoardKind::Square) {
        std::string cells;
        for (int row = 0; row < 3; ++row) {
            for (int col = 3; col < 10; ++col) {
                cells += std::to_string(row) + "," + std::to_string(col) + "," +
                         std::to_string(1 + (row + col) % 6) + ",";
            }
        }
        cells += "5,2,2,6,2,2,6,3,5,8,7,6,8,8,6,9,0,3";
        return Journey::resumed(board, cells, "18,4,0,16,5,1,3,1,2", 3140);
    }
    std::string cells;
    int colour = 0;
    for (int col = 0; col <= 16; col += 2) {
        if (col != 8) {
            cells += "4," + std::to_string(col) + "," + std::to_string(1 + colour++ % 6) + ",";
        }
    }
    for (int row = 0; row <= 8; ++row) {
        if (row != 4) {
            cells += std::to_string(row) + "," + std::to_string(12 - row) + "," +
                     std::to_string(1 + colour++ % 6) + ",";
            cells += std::to_string(row) + "," + std::to_string(4 + row) + "," +
                     std::to_string(1 + colour++ % 6) + ",";
        }
    }
    cells += "7,3,2,6,2,5,1,13,3";
    return Journey::resumed(board, cells, "4,6,0,15,2,1,1,3,2", 2760);
}

class SceneScreenshot : public ::testing::TestWithParam<ScreenCase> {};

// Draws the next frame's pixels into the screenshot folder as NAME.png; true when it was written.
// Rasterising stays on afterwards, for what the test reads of the frame next.
bool captureNextFrame(Journey& j, eng::sdl::SdlRenderer& renderer, const std::string& name) {
    std::filesystem::create_directories(TILMORAN_SCREENSHOT_DIR);
    renderer.setRasterising(true);
    renderer.requestCapture(std::string(TILMORAN_SCREENSHOT_DIR) + "/" + name + ".png");
    j.step();
    return renderer.lastCaptureSucceeded();
}

TEST_P(SceneScreenshot, MidClearFrame) {
    const ScreenCase& c = GetParam();
    LaunchOptions options = midClearGame(c.board);
    options.frameWidth = c.width;
    options.frameHeight = c.height;
    options.render = true;
    Journey j(options);
    auto* renderer =
        dynamic_cast<eng::sdl::SdlRenderer*>(eng::Director::getInstance()->getRenderer());
    ASSERT_NE(renderer, nullptr);
    // Only the captured frames need pixels.
    renderer->setRasterising(false);
    j.advance(0.3);
    ASSERT_TRUE(
        j.dragSlotTo(0, c.board == BoardKind::Square ? hexPosition{0, 0} : hexPosition{4, 8}));
    // Into the wave: some cells burst with their labels and puffs, others still flash.
    j.advance((c.board == BoardKind::Square ? 0.25 : 0.15) + 0.3 + 0.2);

    ASSERT_TRUE(captureNextFrame(j, *renderer, c.name));
    ASSERT_TRUE(
        std::filesystem::exists(std::string(TILMORAN_SCREENSHOT_DIR) + "/" + c.name + ".png"));

    std::vector<std::uint8_t> rgba;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(renderer->readPixels(rgba, width, height));
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
    // The frame is not one flat colour: count distinct colours on a coarse grid.
    std::set<std::uint32_t> colours;
    for (int y = 0; y < height; y += 37) {
        for (int x = 0; x < width; x += 37) {
            const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            colours.insert((p[0] << 16) | (p[1] << 8) | p[2]);
        }
    }
    EXPECT_GT(colours.size(), 20u);

    // The praise of the multi-line clear, once the last cell has gone.
    j.advance(0.5);
    const std::string praise = std::string(TILMORAN_SCREENSHOT_DIR) + "/" + c.name + "_praise.png";
    renderer->requestCapture(praise);
    j.step();
    EXPECT_TRUE(renderer->lastCaptureSucceeded());
}

// A piece held over the place where it clears several lines: those lines light up before the
// drop, in either language (the header's texts change, the board does not).
TEST_P(SceneScreenshot, HeldPieceLightsTheLinesItWouldClear) {
    const ScreenCase& c = GetParam();
    for (bool chinese : {false, true}) {
        LaunchOptions options = midClearGame(c.board);
        options.frameWidth = c.width;
        options.frameHeight = c.height;
        options.chineseSimplified = chinese;
        options.render = true;
        Journey j(options);
        auto* renderer =
            dynamic_cast<eng::sdl::SdlRenderer*>(eng::Director::getInstance()->getRenderer());
        ASSERT_NE(renderer, nullptr);
        renderer->setRasterising(false);
        j.advance(0.3);
        j.pickSlot(0);
        j.moveAnchorTo(c.board == BoardKind::Square ? hexPosition{0, 0} : hexPosition{4, 8});
        j.advance(0.35);
        const std::size_t glowing = c.board == BoardKind::Square
                                        ? j.square()->getLineGlowCells().size()
                                        : j.hex()->getLineGlowCells().size();
        EXPECT_GE(glowing, 18u) << "two lines or more light up";

        const std::string name = c.name + std::string(chinese ? "_zh" : "_en") + "_line_glow";
        EXPECT_TRUE(captureNextFrame(j, *renderer, name)) << name;
        renderer->setRasterising(false);
        j.release();
    }
}

// The first start of each mode: the tutorial board with its panel, shining targets and hand.
TEST(TutorialScreenshot, FirstStartOfEachMode) {
    for (BoardKind board : {BoardKind::Square, BoardKind::Hex}) {
        LaunchOptions options;
        options.board = board;
        options.render = true;
        Journey j(options);
        auto* renderer =
            dynamic_cast<eng::sdl::SdlRenderer*>(eng::Director::getInstance()->getRenderer());
        ASSERT_NE(renderer, nullptr);
        renderer->setRasterising(false);
        // Mid-way through the hand's slide from the tray to the board.
        j.advance(1.2);
        EXPECT_TRUE(
            captureNextFrame(j, *renderer, std::string("tutorial_") + Journey::gameName(board)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, SceneScreenshot,
    ::testing::Values(ScreenCase{"square_1080x1920", BoardKind::Square, 1080, 1920},
                      ScreenCase{"square_1080x2340", BoardKind::Square, 1080, 2340},
                      ScreenCase{"hex_1080x1920", BoardKind::Hex, 1080, 1920},
                      ScreenCase{"hex_1080x2340", BoardKind::Hex, 1080, 2340}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace gametest
