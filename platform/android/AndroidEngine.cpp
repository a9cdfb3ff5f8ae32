#include "platform/android/AndroidEngine.h"

#include "engine/audio/AudioEngine.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/log/Log.h"
#include "platform/android/AndroidSurface.h"
#include "platform/android/AppInitHook.h"
#include "platform/android/HostAudioBackend.h"
#include "platform/session/HostSession.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <thread>

namespace {

constexpr const char* kTag = "AndroidEngine";
// Bigger than any screen; a size past it is a host mistake, not a display.
constexpr int kLargestSide = 16384;
// The game's seeds are 32 bits, as the desktop program's and a recording's.
constexpr long long kLargestSeed = 0xFFFFFFFFll;

// The director the host's other threads post to. Set once the game runs, never cleared: the
// director lives as long as the process.
std::atomic<eng::Director*> runningDirector{nullptr};
std::atomic<std::thread::id> mainThread{};

struct EngineState {
    // Read by the thread check of calls from any thread.
    std::atomic<eng::Application*> app{nullptr};
    // The game's session; made by the first start that gets past its checks, kept (as the
    // application) for the life of the process.
    session::HostSession* host = nullptr;
};

EngineState& engine() {
    static EngineState state;
    return state;
}

// The host may call the glue from any of its threads, several at once (two activities'
// rendering threads while one replaces the other). The engine is not thread-safe, and a start
// switches the main thread, so every call holds this for its whole run: one start, one frame
// or one touch at a time. Recursive, so that a host answering a call of the game by calling
// the glue back on the same thread goes on as before instead of waiting for itself.
std::recursive_mutex& glueLock() {
    static std::recursive_mutex lock;
    return lock;
}

// A host that calls from the wrong thread, or before the start, usually does so on every
// frame and touch: the first such call is logged, the others only counted, and the count is
// logged when the game goes to the background.
std::atomic<long> refusedCalls{0};
long reportedRefusals = 0;

void refuse(const char* what, const char* why) {
    if (refusedCalls.fetch_add(1) == 0)
        eng::logf(eng::LogLevel::Error, kTag,
                  "%s called %s; ignored (later refused calls are counted, not logged)", what, why);
}

void reportRefusals() {
    const long refused = refusedCalls.load();
    if (refused == reportedRefusals)
        return;
    reportedRefusals = refused;
    eng::logf(eng::LogLevel::Error, kTag, "%ld glue calls refused so far", refused);
}

bool onMainThread(const char* what) {
    if (!engine().app) {
        refuse(what, "before the game started");
        return false;
    }
    if (std::this_thread::get_id() == mainThread.load())
        return true;
    refuse(what, "off the engine's main thread");
    return false;
}

// A call that drives the engine: it holds the glue lock for its whole run. A call that may
// not drive it is refused before it would wait for the lock, so a host thread never waits for
// the frame under way (the frame may itself be waiting for that thread, in a host method).
// The check is made again under the lock: a start on another thread may have moved the main
// thread meanwhile.
class EngineCall {
public:
    explicit EngineCall(const char* what) {
        if (!onMainThread(what))
            return;
        lock = std::unique_lock(glueLock());
        allowed = onMainThread(what);
    }
    explicit operator bool() const { return allowed; }

private:
    std::unique_lock<std::recursive_mutex> lock;
    bool allowed = false;
};

session::TouchPhase toSessionPhase(AndroidEngine::TouchPhase phase) {
    switch (phase) {
    case AndroidEngine::TouchPhase::Began:
        return session::TouchPhase::Began;
    case AndroidEngine::TouchPhase::Moved:
        return session::TouchPhase::Moved;
    case AndroidEngine::TouchPhase::Ended:
        return session::TouchPhase::Ended;
    case AndroidEngine::TouchPhase::Cancelled:
        break;
    }
    return session::TouchPhase::Cancelled;
}

bool isUsableFolder(const std::string& folder, bool create) {
    if (folder.empty())
        return false;
    std::error_code ec;
    if (create)
        std::filesystem::create_directories(folder, ec);
    return std::filesystem::is_directory(folder, ec);
}

} // namespace

bool AndroidEngine::start(int widthPixels, int heightPixels, const std::string& dataFolder,
                          const std::string& resourceFolder, long long seed) {
    if (seed > kLargestSeed) {
        eng::logf(eng::LogLevel::Error, kTag, "cannot start with the seed %lld (past %lld)", seed,
                  kLargestSeed);
        return false;
    }
    if (widthPixels <= 0 || heightPixels <= 0 || widthPixels > kLargestSide ||
        heightPixels > kLargestSide) {
        eng::logf(eng::LogLevel::Error, kTag, "cannot start on a %d x %d view", widthPixels,
                  heightPixels);
        return false;
    }
    std::lock_guard lock(glueLock());
    EngineState& state = engine();
    if (state.app) {
        // The hook is called for every new activity; the game it started goes on.
        tilmoranAndroidAppInit();
        const bool threadChanged =
            mainThread.exchange(std::this_thread::get_id()) != std::this_thread::get_id();
        eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
        const eng::Size& frame = view->getFrameSize();
        if (frame.width != float(widthPixels) || frame.height != float(heightPixels))
            view->setFrameSize(float(widthPixels), float(heightPixels));
        AndroidSurface::onEngineThread(threadChanged);
        return true;
    }
    if (!isUsableFolder(dataFolder, true)) {
        eng::logf(eng::LogLevel::Error, kTag, "cannot keep the store in \"%s\"",
                  dataFolder.c_str());
        return false;
    }
    if (!isUsableFolder(resourceFolder, false)) {
        eng::logf(eng::LogLevel::Error, kTag, "no game files in \"%s\"", resourceFolder.c_str());
        return false;
    }
    eng::Application* app = tilmoranAndroidAppInit();
    mainThread = std::this_thread::get_id();
    if (!state.host)
        state.host = new session::HostSession(*app);
    session::LaunchPlan plan;
    plan.resourceFolder = resourceFolder;
    plan.dataFolder = dataFolder;
    // The host app plays the sounds (or, lacking its sound methods, none are heard).
    plan.installAudio = [] { eng::AudioEngine::setBackend(HostAudioBackend::create()); };
    plan.installDrawing = [widthPixels, heightPixels] {
        AndroidSurface::install(widthPixels, heightPixels);
        AndroidSurface::onEngineThread(true);
        return true;
    };
    if (seed >= 0)
        plan.seed = static_cast<std::uint32_t>(seed);
    if (!state.host->launch(plan)) {
        eng::log(eng::LogLevel::Error, kTag, "the game did not start");
        return false;
    }
    state.app = app;
    runningDirector = eng::Director::getInstance();
    return true;
}

void AndroidEngine::frame(float seconds) {
    EngineCall call("frame");
    if (!call)
        return;
    engine().host->frame(seconds);
}

void AndroidEngine::touch(TouchPhase phase, int id, float x, float y) {
    EngineCall call("touch");
    if (!call)
        return;
    engine().host->touch(toSessionPhase(phase), id, eng::Vec2(x, y));
}

bool AndroidEngine::backKey() {
    // Before the game runs there is nothing to go back to.
    EngineCall call("backKey");
    if (!call)
        return false;
    return engine().host->back();
}

void AndroidEngine::pause() {
    EngineCall call("pause");
    if (!call || engine().host->isInBackground())
        return;
    reportRefusals();
    // The process may be ended in the background without another word: the session writes
    // the store now.
    engine().host->enterBackground();
}

void AndroidEngine::resume() {
    EngineCall call("resume");
    if (call)
        engine().host->enterForeground();
}

void AndroidEngine::surfaceCreated() {
    // GLSurfaceView makes its first context before the host can start the game, and a new
    // activity's rendering thread makes one before its start moves the engine there.
    if (!engine().app || std::this_thread::get_id() != mainThread.load()) {
        AndroidSurface::rememberContext(std::this_thread::get_id());
        return;
    }
    EngineCall call("surfaceCreated");
    if (call)
        AndroidSurface::contextCreated();
}

void AndroidEngine::surfaceChanged(int widthPixels, int heightPixels) {
    EngineCall call("surfaceChanged");
    if (!call)
        return;
    if (widthPixels <= 0 || heightPixels <= 0 || widthPixels > kLargestSide ||
        heightPixels > kLargestSide) {
        eng::logf(eng::LogLevel::Error, kTag, "cannot draw on a %d x %d surface", widthPixels,
                  heightPixels);
        return;
    }
    AndroidSurface::changed(widthPixels, heightPixels);
}

void AndroidEngine::postToMainThread(std::function<void()> work) {
    eng::Director* director = runningDirector.load();
    if (!director) {
        refuse("a host callback", "before the game started");
        return;
    }
    director->performOnMainThread(std::move(work));
}

bool AndroidEngine::isStarted() {
    return runningDirector.load() != nullptr;
}
