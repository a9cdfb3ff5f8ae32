// The SDL window: creation, high-DPI sizes, full screen, lost devices and input to touches.
#include "engine/backends/sdl/SdlGLView.h"

#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/director/Director.h"
#include "engine/log/Log.h"
#include "engine/touch/EventDispatcher.h"

#include <SDL.h>

namespace eng::sdl {
namespace {
constexpr const char* kTag = "SdlGLView";
constexpr int kMouseTouchId = 0;
} // namespace

namespace {

bool isInvisibleDriver(const char* driver) {
    return driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
}

RefPtr<SdlGLView> refuse(std::string* whyNot, const std::string& why) {
    if (whyNot)
        *whyNot = why;
    else
        logf(LogLevel::Error, kTag, "%s", why.c_str());
    return nullptr;
}

} // namespace

RefPtr<SdlGLView> SdlGLView::create(int width, int height, const std::string& title,
                                    std::string* whyNot) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return refuse(whyNot,
                      std::string("no display to open a window on (") + SDL_GetError() + ")");
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (isInvisibleDriver(driver) && !(asked && SDL_strcasecmp(asked, driver) == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return refuse(whyNot, "no display to open a window on (neither DISPLAY nor "
                              "WAYLAND_DISPLAY leads to one)");
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                         height, SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
    if (!window)
        return refuse(whyNot, std::string("cannot open a window: ") + SDL_GetError());
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer)
        renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) {
        const std::string why = std::string("cannot draw into the window: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        return refuse(whyNot, why);
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0)
        logf(LogLevel::Info, kTag, "drawing with SDL's %s renderer", info.name);
    int pw = width, ph = height;
    SDL_GetRendererOutputSize(renderer, &pw, &ph);
    // The frame keeps the pixel size the window opened with. When the window grows, shrinks
    // or goes full screen, SDL scales that frame into it with bars at the sides, and hands
    // mouse and touch positions back in the frame's pixels: the game's layout, made once at
    // launch for this shape, stays right.
    SDL_RenderSetLogicalSize(renderer, pw, ph);
    auto view = makeRef<SdlGLView>(window, pw, ph, title);
    auto sdlRenderer = std::make_unique<SdlRenderer>(renderer);
    view->renderer_ = sdlRenderer.get();
    Director::getInstance()->setRenderer(std::move(sdlRenderer));
    return view;
}

SdlGLView::SdlGLView(SDL_Window* window, int pixelWidth, int pixelHeight, const std::string& title)
    : GLView(pixelWidth, pixelHeight, title), window_(window) {}

SdlGLView::~SdlGLView() {
    // The renderer belongs to the Director and must go before the window it draws into; a
    // Director that still holds it is being torn down in the usual order (renderer, then view).
    if (Director* d = Director::peekInstance(); d && d->getRenderer() == renderer_)
        d->setRenderer(nullptr);
    if (window_)
        SDL_DestroyWindow(window_);
}

void SdlGLView::setFullscreen(bool fullscreen) {
    SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool SdlGLView::isFullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

int SdlGLView::touchIdFor(long long fingerId) {
    auto [it, added] = fingerIds_.try_emplace(fingerId, nextFingerId_);
    if (added)
        ++nextFingerId_;
    return it->second;
}

bool SdlGLView::pollEvents(const WindowHandlers& handlers) {
    SDL_Event event;
    bool any = false;
    while (SDL_PollEvent(&event)) {
        handleEvent(event, handlers);
        any = true;
    }
    return any;
}

bool SdlGLView::waitForEvent(double seconds) {
    return SDL_WaitEventTimeout(nullptr, int(seconds * 1000)) == 1;
}

void SdlGLView::wakeFromAnyThread() {
    // An event of no meaning: it ends a wait, and pollEvents drops it.
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    SDL_PushEvent(&event);
}

void SdlGLView::handleEvent(const SDL_Event& event, const WindowHandlers& handlers) {
    EventDispatcher* touches = Director::getInstance()->getEventDispatcher();
    auto call = [](const std::function<void()>& f) {
        if (f)
            f();
    };
    switch (event.type) {
    case SDL_QUIT:
        closeRequested_ = true;
        call(handlers.onQuit);
        break;
    case SDL_KEYDOWN: {
        const SDL_Keycode key = event.key.keysym.sym;
        if (event.key.repeat)
            break;
        call(handlers.onKeyDown);
        if (key == SDLK_ESCAPE || key == SDLK_AC_BACK)
            call(handlers.onBack);
        else if (key == SDLK_F11 || (key == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT)))
            toggleFullscreen();
        break;
    }
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            if (!minimised_) {
                minimised_ = true;
                touches->cancelAllTouches();
                mouseDown_ = false;
                call(handlers.onEnterBackground);
            }
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_HIDDEN:
            // The button may now be released over another window and the release never come
            // here: the touch ends as the system's, cancelled, and the next press starts anew.
            touches->cancelAllTouches();
            mouseDown_ = false;
            fingerIds_.clear();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            if (renderer_)
                renderer_->setRedrawNeeded();
            if (minimised_) {
                minimised_ = false;
                call(handlers.onEnterForeground);
            }
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            // What the window showed is gone or scaled: the next frame is drawn whatever it is.
            if (renderer_)
                renderer_->setRedrawNeeded();
            break;
        default:
            break;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        // Mouse positions arrive in the frame's pixels (see create). Touch screens also send
        // mouse events; the finger events already carry those touches.
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
            mouseDown_ = true;
            touches->dispatchTouchBegan(kMouseTouchId,
                                        Vec2(float(event.button.x), float(event.button.y)));
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID && mouseDown_)
            touches->dispatchTouchMoved(kMouseTouchId,
                                        Vec2(float(event.motion.x), float(event.motion.y)));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT &&
            mouseDown_) {
            mouseDown_ = false;
            touches->dispatchTouchEnded(kMouseTouchId,
                                        Vec2(float(event.button.x), float(event.button.y)));
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // SDL gives finger positions as fractions of the frame's area inside the window.
        const Vec2 p(event.tfinger.x * getFrameSize().width,
                     event.tfinger.y * getFrameSize().height);
        const int id = touchIdFor(event.tfinger.fingerId);
        if (event.type == SDL_FINGERDOWN) {
            touches->dispatchTouchBegan(id, p);
        } else if (event.type == SDL_FINGERMOTION) {
            touches->dispatchTouchMoved(id, p);
        } else {
            touches->dispatchTouchEnded(id, p);
            fingerIds_.erase(event.tfinger.fingerId);
        }
        break;
    }
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        // The context went away (a driver reset, a moved window on some systems): every
        // texture is made again from the file or pixels it came from.
        log(LogLevel::Info, kTag, "render device reset; reloading textures");
        if (renderer_)
            renderer_->reloadTextures();
        break;
    default:
        break;
    }
}

} // namespace eng::sdl
