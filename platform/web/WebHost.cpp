// The frame loop of the web page: each browser frame polls the canvas's input, runs one engine
// frame and, when the store was written, copies it to the browser's IndexedDB. When nothing
// moves and nothing is due, the loop stops asking for frames, as the desktop window sleeps on
// its events; the page's input, the game's posted work and visibility changes start it again.
#include "platform/web/WebHost.h"

#include "engine/backends/sdl/SdlAudioBackend.h"
#include "engine/backends/sdl/SdlGLView.h"
#include "engine/director/ApplicationProvider.h"
#include "engine/director/Director.h"
#include "engine/log/Log.h"
#include "engine/store/UserDefault.h"
#include "platform/session/HostOverlay.h"
#include "platform/session/HostSession.h"
#include "platform/web/PageBridge.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <memory>
#include <string>

namespace web {
namespace {

constexpr const char* kTag = "Host";
// How often a resting page looks whether its last sound has ended.
constexpr int kSoundCheckMs = 250;

// Everything the page's program keeps between browser frames. It lives as long as the page.
struct Page {
    std::unique_ptr<eng::Application> app;
    std::unique_ptr<session::HostSession> host;
    eng::RefPtr<eng::sdl::SdlGLView> window;
    eng::sdl::WindowHandlers handlers;
    double lastFrameMs = 0;
    bool firstFrameReported = false;
    // The browser is asked for no frames until something wakes the page.
    bool resting = false;
};

Page* page = nullptr;

// A left tab may be closed without coming back: the session writes the store, which the commit
// observer copies to the browser.
void enterBackground() {
    if (page->host->enterBackground())
        reportLifecycle(true);
}

void enterForeground() {
    if (!page->host->isInBackground())
        return;
    // The hidden time is not game time: the next frame counts from now.
    page->lastFrameMs = emscripten_get_now();
    page->host->enterForeground();
    reportLifecycle(false);
}

// Nothing the next frame would draw or do: no action, timer, transition, posted work or
// decoded picture is pending, the host overlay is settled on the running scene, and no input
// is queued.
bool hasNothingToDo() {
    return page->firstFrameReported && eng::Director::getInstance()->isIdle() &&
           page->host->getOverlay()->isSettled() && !SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

// A resting page stops the browser's audio processing once the last sound has played out.
void restSoundWhenSilent(void*) {
    if (!page->resting)
        return;
    if (Mix_Playing(-1) > 0 || Mix_PlayingMusic()) {
        emscripten_async_call(restSoundWhenSilent, nullptr, kSoundCheckMs);
        return;
    }
    suspendSound();
}

void runFrame() {
    const double now = emscripten_get_now();
    const double seconds = (now - page->lastFrameMs) / 1000.0;
    page->lastFrameMs = now;
    page->window->pollEvents(page->handlers);
    page->host->frame(seconds);
    eng::Director* director = eng::Director::getInstance();
    if (!page->firstFrameReported && director->isAnimating()) {
        page->firstFrameReported = true;
        reportFirstFrame();
    }
    if (hasNothingToDo()) {
        page->resting = true;
        emscripten_pause_main_loop();
        restSoundWhenSilent(nullptr);
    }
}

EM_BOOL onVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    wakePage();
    if (event->hidden)
        enterBackground();
    else
        enterForeground();
    return EM_FALSE;
}

const char* onBeforeUnload(int, const void*, void*) {
    eng::UserDefault::commitPending();
    return nullptr; // no "leave this page?" question
}

} // namespace

void wakePage() {
    if (page == nullptr || !page->resting)
        return;
    page->resting = false;
    resumeSound();
    // The rest was no game time (nothing was running): the next frame counts one frame.
    page->lastFrameMs =
        emscripten_get_now() - eng::Director::getInstance()->getAnimationInterval() * 1000.0;
    emscripten_resume_main_loop();
}

int startWeb(const session::HostOptions& options) {
    page = new Page;
    eng::Director* director = eng::Director::getInstance();
    page->app = createApplication();
    page->host = std::make_unique<session::HostSession>(*page->app);
    // The page has no system fonts but the Latin one it brings: the Chinese placeholders write
    // with the game's CJK font, which has their characters.
    page->host->useStandIns(options,
                            std::string(kResourceFolder) + "/ipadhd_cn/font/Baloo-Regular.ttf");
    // The store is written through: every commit (the Director's at the end of a frame that
    // changed it, or one on leaving) is followed by a copy to IndexedDB, so closing the tab
    // loses at most the frame that was being drawn.
    eng::UserDefault::setCommitObserver([] { syncStoreToBrowser(); });

    session::LaunchPlan plan;
    plan.resourceFolder = kResourceFolder;
    // The browser's store was read into the data folder before main() (shell/store.js).
    plan.dataFolder = kDataFolder;
    // The browser keeps the audio context suspended until the first touch or key; sound
    // starts then on its own.
    plan.installAudio = [] { eng::sdl::installAudioBackend(); };
    plan.installDrawing = [&options, director] {
        page->window = eng::sdl::SdlGLView::create(options.width, options.height, "Tilmoran");
        if (!page->window) {
            eng::log(eng::LogLevel::Error, kTag, "this browser cannot draw the game (no WebGL?)");
            return false;
        }
        director->setOpenGLView(page->window);
        return true;
    };
    plan.seed = options.seed;
    if (!page->host->launch(plan)) {
        if (page->window)
            eng::log(eng::LogLevel::Error, kTag, "the game did not start");
        return 1;
    }

    // A page has nothing to leave to: on the menu the back key does nothing.
    page->handlers.onBack = [] { page->host->back(); };
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibilityChange);
    emscripten_set_beforeunload_callback(nullptr, onBeforeUnload);

    // Work posted from outside a frame (a decoded picture, a host's answer) must not wait for
    // an input to be run.
    director->setWakeHandler([] { wakePage(); });

    page->lastFrameMs = emscripten_get_now();
    // The browser calls the frame at its display's rate; the game's 1/60 s interval is what
    // its actions count in, not a pace the page keeps.
    emscripten_set_main_loop(runFrame, 0, EM_FALSE);
    return 0;
}

} // namespace web

// The page's input listeners call this (shell/page.js): SDL keeps the events, the next frame
// reads them.
extern "C" EMSCRIPTEN_KEEPALIVE void tilmoranWake() {
    web::wakePage();
}
