// Frame cost of a board-sized scene: 100 cells of three sprites each, running actions, touches.
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/backends/headless/HeadlessRenderer.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/touch/EventDispatcher.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// A scene shaped like a play screen: background, 100 board cells (each a layer holding a
// colour sprite, an additive highlight and a disabled overlay), a tray of 3 pieces, a menu.
struct BoardScene {
    // Keeps the whole tree alive; board below is only borrowed from it.
    eng::RefPtr<eng::Scene> scene;
    eng::Node* board = nullptr;

    // Builds the scene on a fresh Director, so nothing carries over from the benchmark before. The
    // view and renderer are set before any node is made, because the shared texture comes from the
    // renderer.
    explicit BoardScene(int cells) {
        eng::Director::destroyInstance();
        auto* director = eng::Director::getInstance();
        auto view = eng::GLView::create(1080, 1920);
        view->setDesignResolutionSize(1080, 1920, eng::ResolutionPolicy::FIXED_HEIGHT);
        director->setOpenGLView(view);
        director->setRenderer(std::make_unique<eng::headless::HeadlessRenderer>());
        std::vector<std::uint8_t> pixels(100 * 100 * 4, 255);
        auto texture = director->getRenderer()->createTextureFromRGBA(100, 100, pixels.data());

        scene = eng::Scene::create();
        scene->addChild(eng::LayerColor::create(eng::Color4B(20, 20, 40, 255)), -1);
        auto boardLayer = eng::Layer::create();
        boardLayer->setContentSize(eng::Size(1080, 1080));
        boardLayer->setPosition(540, 1222);
        scene->addChild(boardLayer, 0, 10001);
        board = boardLayer;
        for (int i = 0; i < cells; ++i) {
            auto cell = eng::Node::create();
            cell->setContentSize(eng::Size(100, 100));
            cell->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
            // Lets a fade run on the cell reach its three sprites.
            cell->setCascadeOpacityEnabled(true);
            // Ten cells to a row: cell 37 is column 7 of row 3, at (790, 390). With 400 cells the
            // rows go up to 39, far above the top of the view.
            cell->setPosition(90 + (i % 10) * 100.f, 90 + (i / 10) * 100.f);
            auto colour = eng::Sprite::createWithTexture(texture);
            colour->setPosition(50, 50);
            cell->addChild(colour, 200, 10001);
            auto glow = eng::Sprite::createWithTexture(texture);
            glow->setBlendMode(eng::BlendMode::Additive);
            // The glow stays visible at zero opacity while the overlay is switched off, so the
            // scene holds both kinds of hidden sprite.
            glow->setOpacity(0);
            glow->setPosition(50, 50);
            cell->addChild(glow, 201, 10002);
            auto grey = eng::Sprite::createWithTexture(texture);
            grey->setVisible(false);
            grey->setPosition(50, 50);
            cell->addChild(grey, 202, 10003);
            // The tag is row * 100 + column, 307 for cell 37; BM_ChildByTag builds its lookups
            // from the same rule.
            boardLayer->addChild(cell, 200, (i / 10) * 100 + i % 10);
        }
        auto menu = eng::Menu::create();
        for (int i = 0; i < 3; ++i) {
            auto item = eng::MenuItemSprite::create(eng::Sprite::createWithTexture(texture),
                                                    nullptr, nullptr, nullptr);
            item->setPosition(-300 + i * 300.f, 800);
            menu->addChild(item);
        }
        scene->addChild(menu, 700);
        director->runWithScene(scene);
        // One frame of no duration, so that first-frame work falls outside the timed loops.
        director->tick(0);
    }
    ~BoardScene() {
        // Members are destroyed after the destructor's body, so without this line the scene's last
        // release could come after the Director has gone.
        scene = nullptr;
        eng::Director::destroyInstance();
    }
};

// The cost of a frame in which nothing moves, at two board sizes to show how it grows with the
// number of cells.
void BM_FrameStill(benchmark::State& state) {
    BoardScene s(int(state.range(0)));
    auto* director = eng::Director::getInstance();
    for (auto _ : state)
        director->tick(1.0f / 60);
    // One item is one frame, so the reported rate is frames per second.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameStill)->Arg(100)->Arg(400);

void BM_FrameWithActions(benchmark::State& state) {
    BoardScene s(100);
    auto* director = eng::Director::getInstance();
    // Every cell pulses forever: the clear wave and the hints at their busiest.
    for (auto& cell : s.board->getChildren()) {
        // Each cell needs its own action objects. A cycle lasts 0.4 s, about 24 ticks, and all
        // cells pulse in step because they start together; the empty callback adds an instant
        // action to every cycle.
        cell->runAction(eng::RepeatForever::create(eng::Sequence::create(
            eng::Spawn::create(eng::ScaleTo::create(0.2f, 0.9f), eng::FadeTo::create(0.2f, 128)),
            eng::Spawn::create(eng::ScaleTo::create(0.2f, 1.0f), eng::FadeTo::create(0.2f, 255)),
            eng::CallFunc::create([] {}))));
    }
    for (auto _ : state)
        director->tick(1.0f / 60);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameWithActions);

// Times one touch move together with the frame that follows it, the load of a drag in progress.
void BM_TouchDragFrame(benchmark::State& state) {
    BoardScene s(100);
    auto* director = eng::Director::getInstance();
    auto* dispatcher = director->getEventDispatcher();
    auto listener = eng::EventListenerTouchOneByOne::create();
    // Accepts the touch, so that the moves after it have a listener to go to.
    listener->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    listener->onTouchMoved = [](eng::Touch*, eng::Event*) {};
    dispatcher->addEventListenerWithSceneGraphPriority(listener, s.board);
    dispatcher->dispatchTouchBegan(0, eng::Vec2(500, 1500));
    float x = 0;
    for (auto _ : state) {
        // Runs from 0 to 1001 and starts again, so no move repeats the location before it.
        x = x > 1000 ? 0 : x + 1;
        dispatcher->dispatchTouchMoved(0, eng::Vec2(x, 1500));
        director->tick(1.0f / 60);
    }
    // Closes the touch outside the timed loop, before the scene is torn down.
    dispatcher->dispatchTouchEnded(0, eng::Vec2(x, 1500));
}
BENCHMARK(BM_TouchDragFrame);

void BM_ChildByTag(benchmark::State& state) {
    BoardScene s(100);
    int tag = 0;
    for (auto _ : state) {
        // 37 shares no factor with 1000, so the steps visit all 1000 values before repeating, in
        // scattered order.
        tag = (tag + 37) % 1000;
        // Dropping the tens digit turns 370 into 300, so every lookup names one of the 100 cells
        // and none is a miss. DoNotOptimize keeps the unused result from being optimised away.
        benchmark::DoNotOptimize(s.board->getChildByTag((tag / 100) * 100 + tag % 10));
    }
}
BENCHMARK(BM_ChildByTag);

} // namespace

BENCHMARK_MAIN();
