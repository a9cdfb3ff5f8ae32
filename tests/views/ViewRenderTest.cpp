// The views drawn through the SDL software renderer with the real pictures: the highlight lights
// a cell, the grey overlay darkens it, the shine shows on an empty cell. The picture is kept for
// a person to look at.
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Scene.h"
#include "game/views/Bg1010.h"
#include "game/views/BgHex.h"
#include "game/views/GuideTextPanel.h"
#include "game/views/Shape1010.h"
#include "game/views/ShapeHex.h"
#include "services/LanUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace viewtest {
namespace {

// Draws the views into memory at half the design size and compares the brightness of single
// pixels, taken as the plain sum of red, green and blue. SetUp() builds the director, view,
// software renderer and scene by hand; the test then fills the scene, render() steps it and copies
// the frame, and at() looks up design points in that copy. The comparisons are relative, between
// cells of one board, so they don't depend on the exact colours of the pictures.
struct Rgb {
    int r = 0, g = 0, b = 0;
    int sum() const { return r + g + b; }
};

class ViewRenderTest : public ::testing::Test {
protected:
    static constexpr int kFrameW = 540, kFrameH = 960; // half the design size

    void SetUp() override {
        // Starts from a new director, so that nothing set up by an earlier test in the same
        // process carries over.
        eng::Director::destroyInstance();
        auto* director = eng::Director::getInstance();
        auto view = eng::GLView::create(kFrameW, kFrameH);
        view->setDesignResolutionSize(1080, 1920, eng::ResolutionPolicy::FIXED_HEIGHT);
        director->setOpenGLView(view);
        auto sdl = eng::sdl::SdlRenderer::createSoftware(kFrameW, kFrameH);
        ASSERT_NE(sdl, nullptr);
        // The director takes ownership two lines below; this plain pointer is kept for reading
        // pixels and saving the picture.
        renderer = sdl.get();
        director->setRenderer(std::move(sdl));
        director->setClearColor(eng::Color4B(20, 24, 40, 255));
        eng::FileUtils::getInstance()->setResourceRoot(TILMORAN_RESOURCES_DIR);
        eng::FileUtils::getInstance()->setSearchPaths({"ipadhd_en"});
        scene = eng::Scene::create();
        director->runWithScene(scene);
        // A tick without time brings the scene on stage before the test adds its views, and no
        // animation advances.
        director->tick(0);
    }
    void TearDown() override {
        // The fixture's own reference to the scene is given up before the director goes.
        scene = nullptr;
        LanUtils::destroyInstance();
        eng::Director::destroyInstance();
    }
    // Steps at a fixed 1/60 s, so the same frame count gives the same animation state on any
    // machine. Only the last frame is copied.
    void render(int frames) {
        for (int i = 0; i < frames; ++i) {
            eng::Director::getInstance()->tick(1.0f / 60);
        }
        ASSERT_TRUE(renderer->readPixels(pixels, width, height));
    }
    // The pixel under a design point.
    Rgb at(eng::Vec2 design) const {
        const int px = int(design.x * width / 1080.0f);
        const int py = int((1920.0f - design.y) * height / 1920.0f);
        const std::uint8_t* p = &pixels[(std::size_t(py) * width + px) * 4];
        return {p[0], p[1], p[2]};
    }
    static eng::Vec2 centreOf(eng::Node* node) { return node->convertToWorldSpaceAR(eng::Vec2()); }

    eng::sdl::SdlRenderer* renderer = nullptr;
    eng::RefPtr<eng::Scene> scene;
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
};

TEST_F(ViewRenderTest, HighlightLightsGreyDarkensAndShineShows) {
    // A strip of empty square cells, one of them shining, and a strip of hex ones.
    auto squareBoard = eng::Node::create();
    squareBoard->setPosition(0, 1500);
    scene->addChild(squareBoard);
    // Plain pointers are enough, as the board node holds the cells once they are added.
    std::vector<BoardCellBackground*> squareCells;
    for (int col = 0; col < 10; ++col) {
        auto cell = Bg1010::create(0, col);
        squareCells.push_back(cell.get());
        squareBoard->addChild(cell);
    }
    squareCells[3]->shineForMatch();

    auto hexBoard = eng::Node::create();
    hexBoard->setPosition(0, 1250);
    scene->addChild(hexBoard);
    std::vector<BoardCellBackground*> hexCells;
    // Neighbours in a hex row are two columns apart, so this makes five cells, and index 1 is
    // column 6.
    for (int col = 4; col <= 12; col += 2) {
        auto cell = BgHex::create(0, col);
        hexCells.push_back(cell.get());
        hexBoard->addChild(cell);
    }
    hexCells[1]->shineForMatch();

    // Coloured cells of both boards: plain, lit, greyed.
    struct Trio {
        BoardCellView* plain;
        BoardCellView* lit;
        BoardCellView* grey;
    };
    auto trio = [&](auto create, float y) {
        Trio t{};
        // Lets the loop fill the three members in order, at x 150, 310 and 470.
        BoardCellView** slots[] = {&t.plain, &t.lit, &t.grey};
        for (int i = 0; i < 3; ++i) {
            eng::RefPtr<BoardCellView> cell = create(0, 0, 5);
            // Replaces the place that row 0, column 0 would give; all three share colour type 5,
            // so only their state tells them apart.
            cell->setPosition(150 + i * 160, y);
            *slots[i] = cell.get();
            scene->addChild(cell);
        }
        t.lit->setHighlight();
        t.grey->setEnable(false);
        return t;
    };
    const Trio square = trio([](int r, int c, int k) { return Sprite1010::create(r, c, k); }, 1000);
    const Trio hex = trio([](int r, int c, int k) { return SpriteHex::create(r, c, k); }, 820);

    // Pieces in the tray look, one greyed, and one of each board lifted.
    auto addPiece = [&](eng::RefPtr<BoardPiece> piece, float x, float y) {
        piece->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
        piece->setPosition(x, y);
        scene->addChild(piece);
        return piece.get();
    };
    // The pieces and the panel are there for the saved picture and no check below reads them. They
    // must stay clear of the cells that are sampled.
    addPiece(Shape1010::createShape(16, 1), 200, 350);
    addPiece(Shape1010::createShape(18, 2), 540, 350)->setEnable(false);
    addPiece(ShapeHex::createShape(15, 3), 880, 350);
    addPiece(Shape1010::createShape(9, 4), 700, 950)->onSelect(900);
    addPiece(ShapeHex::createShape(3, 6), 900, 700)->onSelect(650);

    auto panel = GuideTextPanel::create();
    scene->addChild(panel);
    game::GuideStep step;
    step.step = 0;
    panel->onShow(step, 1740);

    // Half a second is enough for the panel's fade-in of 0.2 s and the pieces' lift of 0.15 s to
    // finish. The highlight and the shine are judged as they stand at this frame.
    render(30);
    // Saved before the comparisons, so the picture is there to look at when one of them fails.
    ASSERT_TRUE(renderer->savePng(std::string(RENDER_OUTPUT_DIR) + "/views.png"));

    for (const Trio& t : {square, hex}) {
        const Rgb plain = at(centreOf(t.plain));
        const Rgb lit = at(centreOf(t.lit));
        const Rgb grey = at(centreOf(t.grey));
        // The margin of 60 is spread over three channels, about 20 each, so that a barely visible
        // change does not pass.
        EXPECT_GT(lit.sum(), plain.sum() + 60);
        EXPECT_LT(grey.sum(), plain.sum() - 60);
    }
    // Cell 5 is an empty cell of the same strip left without a shine, so the difference comes from
    // the shine alone.
    EXPECT_GT(at(centreOf(squareCells[3])).sum(), at(centreOf(squareCells[5])).sum() + 60);
    EXPECT_GT(at(centreOf(hexCells[1])).sum(), at(centreOf(hexCells[3])).sum() + 60);
}

} // namespace
} // namespace viewtest
