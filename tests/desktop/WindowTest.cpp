// The SDL window in process (run under Xvfb): clicks to design units, a frame that keeps its
// size when the window changes, keys, minimising, a lost device and capture.
#include "engine/backends/sdl/SdlGLView.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/touch/EventDispatcher.h"
#include "engine/touch/EventListenerTouch.h"
#include "engine/touch/Touch.h"
#include "tests/desktop/ProgramRunner.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <vector>

namespace desktoptest {
namespace {

using eng::Vec2;

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!SDL_getenv("DISPLAY"))
            GTEST_SKIP() << "no display (this test runs under xvfb-run)";
        eng::Director::destroyInstance();
        view = eng::sdl::SdlGLView::create(300, 200, "window test");
        ASSERT_NE(view, nullptr);
        auto* director = eng::Director::getInstance();
        director->setOpenGLView(view);
        // Two design units per pixel, as a phone-sized design in a small window.
        view->setDesignResolutionSize(600, 400, eng::ResolutionPolicy::FIXED_HEIGHT);

        scene = eng::Scene::create();
        auto background = eng::LayerColor::create(eng::Color4B(0, 120, 0, 255), 600, 400);
        background->setIgnoreAnchorPointForPosition(true);
        scene->addChild(background);
        auto listener = eng::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](eng::Touch* t, eng::Event*) {
            began.push_back(t->getLocation());
            return true;
        };
        listener->onTouchEnded = [this](eng::Touch*, eng::Event*) { ++ended; };
        listener->onTouchCancelled = [this](eng::Touch*, eng::Event*) { ++cancelled; };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
        director->runWithScene(scene);
        director->tick(1.0f / 60);
    }
    void TearDown() override {
        scene = nullptr;
        eng::Director::destroyInstance();
        view = nullptr;
    }

    void settle() {
        for (int i = 0; i < 10; ++i) {
            view->pollEvents(handlers);
            SDL_Delay(20);
        }
    }
    void click(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.windowID = SDL_GetWindowID(view->getWindow());
        e.button.which = 0;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = SDL_PRESSED;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
        e.type = SDL_MOUSEBUTTONUP;
        e.button.state = SDL_RELEASED;
        SDL_PushEvent(&e);
        view->pollEvents(handlers);
    }
    void push(Uint32 type, Uint8 windowEvent = 0, SDL_Keycode key = 0, Uint16 mod = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_WINDOWEVENT) {
            e.window.windowID = SDL_GetWindowID(view->getWindow());
            e.window.event = windowEvent;
        } else if (type == SDL_KEYDOWN) {
            e.key.windowID = SDL_GetWindowID(view->getWindow());
            e.key.keysym.sym = key;
            e.key.keysym.mod = mod;
            e.key.state = SDL_PRESSED;
        }
        SDL_PushEvent(&e);
        view->pollEvents(handlers);
    }

    eng::RefPtr<eng::sdl::SdlGLView> view;
    eng::RefPtr<eng::Scene> scene;
    eng::sdl::WindowHandlers handlers;
    void mouseButton(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(view->getWindow());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
        view->pollEvents(handlers);
    }

    std::vector<Vec2> began;
    int ended = 0;
    int cancelled = 0;
};

TEST_F(WindowTest, ClicksLandInDesignUnitsBeforeAndAfterTheWindowChanges) {
    settle();
    began.clear();
    click(150, 50);
    ASSERT_EQ(began.size(), 1u);
    EXPECT_NEAR(began[0].x, 300, 1);
    EXPECT_NEAR(began[0].y, 300, 1);

    // Twice as wide: the frame keeps its 300 × 200 pixels, drawn in the middle with bars.
    SDL_SetWindowSize(view->getWindow(), 600, 200);
    settle();
    int w = 0, h = 0;
    SDL_GetWindowSize(view->getWindow(), &w, &h);
    if (w != 600)
        GTEST_SKIP() << "this display does not resize windows";
    EXPECT_EQ(view->getFrameSize(), eng::Size(300, 200));
    EXPECT_EQ(view->getDesignResolutionSize(), eng::Size(600, 400));
    began.clear();
    click(300, 50); // the middle of the window is the middle of the frame
    ASSERT_EQ(began.size(), 1u);
    EXPECT_NEAR(began[0].x, 300, 2);
    EXPECT_NEAR(began[0].y, 300, 2);

    // A screenshot is the whole window, bars and all, with the frame in the middle.
    eng::Director::getInstance()->tick(1.0f / 60);
    std::vector<std::uint8_t> pixels;
    int pw = 0, ph = 0;
    ASSERT_TRUE(view->getRenderer()->readPixels(pixels, pw, ph));
    EXPECT_EQ(pw, 600);
    EXPECT_EQ(ph, 200);
    auto green = [&](int x, int y) { return pixels[(std::size_t(y) * pw + x) * 4 + 1]; };
    EXPECT_EQ(green(20, 100), 0);    // bar
    EXPECT_EQ(green(300, 100), 120); // frame
    EXPECT_EQ(green(580, 100), 0);   // bar
}

TEST_F(WindowTest, KeysAndWindowEventsReachTheHost) {
    int back = 0, background = 0, foreground = 0;
    handlers.onBack = [&] { ++back; };
    handlers.onEnterBackground = [&] { ++background; };
    handlers.onEnterForeground = [&] { ++foreground; };
    push(SDL_KEYDOWN, 0, SDLK_ESCAPE);
    EXPECT_EQ(back, 1);

    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED); // told twice, left once
    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);
    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);
    EXPECT_EQ(background, 1);
    EXPECT_EQ(foreground, 1);

    // Alt+Enter and F11 toggle full screen; the frame stays what the game laid out for.
    const bool before = view->isFullscreen();
    push(SDL_KEYDOWN, 0, SDLK_RETURN, KMOD_LALT);
    settle();
    EXPECT_NE(view->isFullscreen(), before);
    push(SDL_KEYDOWN, 0, SDLK_F11);
    settle();
    EXPECT_EQ(view->isFullscreen(), before);
    EXPECT_EQ(view->getFrameSize(), eng::Size(300, 200));
}

// The window loses the focus (or is hidden) with the button held: the release may come to
// another window, so the touch ends cancelled there and then, and a later release is not
// taken for the end of it.
TEST_F(WindowTest, LosingTheFocusMidPressCancelsTheTouch) {
    for (Uint8 event : {Uint8(SDL_WINDOWEVENT_FOCUS_LOST), Uint8(SDL_WINDOWEVENT_HIDDEN)}) {
        settle();
        began.clear();
        ended = cancelled = 0;
        mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100);
        ASSERT_EQ(began.size(), 1u);
        push(SDL_WINDOWEVENT, event);
        EXPECT_EQ(cancelled, 1);
        mouseButton(SDL_MOUSEBUTTONUP, 120, 100);
        EXPECT_EQ(ended, 0) << "a release after the focus went ended a touch already over";
        EXPECT_EQ(eng::Director::getInstance()->getEventDispatcher()->getActiveTouchCount(), 0u);
    }
}

// The same with the X server's own focus change: another window takes the focus while the
// button is held, as a click on another program's window does.
TEST_F(WindowTest, AnotherWindowTakingTheFocusMidPressCancelsTheTouch) {
    SDL_Window* other = SDL_CreateWindow("other", 0, 0, 100, 100, SDL_WINDOW_SHOWN);
    ASSERT_NE(other, nullptr) << SDL_GetError();
    bool focused = false;
    for (int attempt = 0; attempt < 20 && !focused; ++attempt) {
        SDL_SetWindowInputFocus(view->getWindow());
        settle();
        focused = (SDL_GetWindowFlags(view->getWindow()) & SDL_WINDOW_INPUT_FOCUS) != 0;
    }
    if (!focused) {
        SDL_DestroyWindow(other);
        GTEST_SKIP() << "this X server does not hand the focus over";
    }
    began.clear();
    ended = cancelled = 0;
    mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100);
    ASSERT_EQ(began.size(), 1u);
    for (int attempt = 0; attempt < 20 && cancelled == 0; ++attempt) {
        SDL_SetWindowInputFocus(other);
        settle();
    }
    EXPECT_EQ(cancelled, 1) << "the touch outlived the focus";
    mouseButton(SDL_MOUSEBUTTONUP, 120, 100);
    EXPECT_EQ(ended, 0);
    SDL_DestroyWindow(other);
}

TEST_F(WindowTest, ALostDeviceBringsItsTexturesBack) {
    const std::uint8_t white[4 * 4 * 4] = {
        255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
        255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
        255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
        255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    auto texture = view->getRenderer()->createTextureFromRGBA(4, 4, white);
    ASSERT_NE(texture, nullptr);
    push(SDL_RENDER_DEVICE_RESET);
    push(SDL_RENDER_TARGETS_RESET);
    eng::Director::getInstance()->tick(1.0f / 60);
    TempDir dir;
    view->getRenderer()->requestCapture(dir.file("after-reset.png"));
    eng::Director::getInstance()->tick(1.0f / 60);
    EXPECT_TRUE(view->getRenderer()->lastCaptureSucceeded());
    SDL_Surface* image = IMG_Load(dir.file("after-reset.png").c_str());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->w, 300);
    SDL_FreeSurface(image);
}

} // namespace
} // namespace desktoptest
