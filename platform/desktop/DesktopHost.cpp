// The desktop program around the host session: a window or a frame in memory, the frame loop,
// the input script, the recording and the automatic player.
#include "platform/desktop/DesktopHost.h"

#include "engine/audio/AudioEngine.h"
#include "engine/backends/sdl/SdlAudioBackend.h"
#include "engine/backends/sdl/SdlGLView.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/director/ApplicationProvider.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/log/Log.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/FolderLock.h"
#include "engine/store/UserDefault.h"
#include "engine/touch/EventDispatcher.h"
#include "platform/desktop/AutoPlaySession.h"
#include "platform/desktop/InputScript.h"
#include "platform/desktop/RecordingScript.h"
#include "platform/desktop/SoundLog.h"
#include "platform/session/HostOverlay.h"
#include "platform/session/HostSession.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace desktop {
namespace {

namespace fs = std::filesystem;
using Kind = ScriptCommand::Kind;

constexpr float kHeadlessFrame = 1.0f / 60;
// The longest an idle window sleeps before it looks again; less than the longest frame time
// step, so that a script's wait still lasts its time.
constexpr double kIdleWaitSeconds = 0.2;
// The script's finger (the window's mouse is the dispatcher's own id 0 as well).
constexpr int kTouchId = 0;

std::atomic<bool> stopRequested{false};

void onStopSignal(int) {
    stopRequested = true;
}

int fail(int code, const std::string& message) {
    std::fprintf(stderr, "tilmoran: %s\n", message.c_str());
    return code;
}

// Whether path is the folder or names something in it, once links are followed: a file the
// program writes there could be the store itself.
bool isInsideFolder(const std::string& path, const std::string& folder) {
    std::error_code ec;
    fs::path inner = fs::weakly_canonical(fs::absolute(path, ec), ec);
    fs::path outer = fs::weakly_canonical(fs::absolute(folder, ec), ec);
    if (outer.filename().empty())
        outer = outer.parent_path();
    const auto [o, i] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    if (o == outer.end())
        return true;
    // Another name for the store (a hard link to it) is the store too.
    struct stat store;
    struct stat target;
    const std::string storePath = (fs::path(folder) / eng::UserDefault::kFileName).string();
    return ::stat(storePath.c_str(), &store) == 0 && ::stat(path.c_str(), &target) == 0 &&
           store.st_dev == target.st_dev && store.st_ino == target.st_ino;
}

std::string defaultDataFolder() {
    char* pref = SDL_GetPrefPath("quarvel", "tilmoran");
    if (!pref)
        return "";
    std::string folder = pref;
    SDL_free(pref);
    return folder;
}

// What the script and the window ask of the running program: the host session's, with the
// recording's line for each.
class ProgramRun {
public:
    ProgramRun(session::HostSession& host, eng::sdl::SdlRenderer& renderer,
               RecordingScript& recording)
        : host_(host), renderer_(renderer), recording_(recording) {}

    bool isRunning() const { return running_; }
    void quit() { running_ = false; }

    void back() {
        recording_.command("back");
        if (!host_.back())
            quit();
    }

    std::function<void()> backAction() {
        return [this] { back(); };
    }

    void enterBackground() {
        if (host_.isInBackground())
            return;
        recording_.command("background");
        host_.enterBackground();
    }

    void enterForeground() {
        if (!host_.isInBackground())
            return;
        recording_.command("foreground");
        host_.enterForeground();
    }

    void touch(Kind kind, float x, float y) {
        const session::TouchPhase phase = kind == Kind::Down   ? session::TouchPhase::Began
                                          : kind == Kind::Move ? session::TouchPhase::Moved
                                                               : session::TouchPhase::Ended;
        host_.touchInDesign(phase, kTouchId, x, y);
    }

    eng::sdl::SdlRenderer& renderer() { return renderer_; }

private:
    session::HostSession& host_;
    eng::sdl::SdlRenderer& renderer_;
    RecordingScript& recording_;
    bool running_ = true;
};

// Walks the script: commands run at the start of a frame until a wait; a wait lets game time
// pass frame by frame.
class ScriptRunner {
public:
    ScriptRunner(std::vector<ScriptCommand> commands, bool active)
        : commands_(std::move(commands)), active_(active) {}

    // Returns false when the run must end with an error (already reported).
    bool runDue(ProgramRun& run) {
        if (!active_)
            return true;
        if (shotPending_) {
            // The frame that was to be captured has been drawn.
            shotPending_ = false;
            if (!run.renderer().lastCaptureSucceeded()) {
                error_ = "line " + std::to_string(shotLine_) + ": cannot write the screenshot";
                return false;
            }
        }
        while (run.isRunning() && waitLeft_ <= 0 && next_ < commands_.size()) {
            // Before the first frame the menu is not on the stage yet and a touch would reach
            // nothing: anything but a wait waits for that frame. A wait counts from the start,
            // so a recorded session replays on the frames it was recorded on.
            if (!firstFrameDone_ && commands_[next_].kind != Kind::Wait)
                break;
            const ScriptCommand& c = commands_[next_++];
            switch (c.kind) {
            case Kind::Down:
            case Kind::Move:
            case Kind::Up:
                run.touch(c.kind, c.x, c.y);
                break;
            case Kind::Wait:
                // A small allowance keeps whole frames whole despite float steps.
                waitLeft_ = c.seconds - 1e-6;
                break;
            case Kind::Back:
                run.back();
                break;
            case Kind::Background:
                run.enterBackground();
                break;
            case Kind::Foreground:
                run.enterForeground();
                break;
            case Kind::Shot:
                if (!eng::Director::getInstance()->isAnimating()) {
                    error_ = "line " + std::to_string(c.line) +
                             ": no screenshot in the background (nothing is drawn there)";
                    return false;
                }
                run.renderer().requestCapture(c.file);
                shotPending_ = true;
                shotLine_ = c.line;
                return true; // the capture is taken by this frame; go on after it
            case Kind::Quit:
                run.quit();
                break;
            }
        }
        // The end of the script is the end of the run, as leaving the program would be.
        if (next_ >= commands_.size() && waitLeft_ <= 0)
            run.quit();
        return true;
    }

    void advance(double dt) {
        firstFrameDone_ = true;
        if (waitLeft_ > 0)
            waitLeft_ -= dt;
    }

    // A headless frame ends where the running wait does, so a wait is exactly as long in game
    // time as the script says, and a recorded session's touches land when they did.
    double getFrameLength(double frame) const {
        const double left = waitLeft_ + 1e-6;
        return waitLeft_ > 0 && left < frame ? left : frame;
    }

    bool hasShotPending() const { return shotPending_; }
    // Commands to run at the next frame (or a screenshot to check): the loop must not sleep.
    bool hasCommandsDue() const {
        return active_ && (shotPending_ || (waitLeft_ <= 0 && next_ < commands_.size()));
    }
    // How long an idle loop may sleep: no longer than the script's wait has left.
    double getIdleLimit(double limit) const {
        return active_ && waitLeft_ > 0 ? std::min(limit, waitLeft_) : limit;
    }
    const std::string& error() const { return error_; }

private:
    std::vector<ScriptCommand> commands_;
    bool active_;
    bool firstFrameDone_ = false;
    std::size_t next_ = 0;
    double waitLeft_ = 0;
    bool shotPending_ = false;
    int shotLine_ = 0;
    std::string error_;
};

// A run whose data did not all reach the disk must not end as a success. The store has
// already said why when it happened (once); this says what it cost.
int reportSaving(int exitCode) {
    const eng::UserDefault::SaveStatus status = eng::UserDefault::getSaveStatus();
    if (exitCode != 0)
        return exitCode;
    if (!status.saving)
        return kExitNotSaved;
    if (status.lostCommits > 0) {
        return fail(kExitNotSaved, std::to_string(status.lostCommits) +
                                       (status.lostCommits == 1 ? " commit" : " commits") +
                                       " of the saved data could not be written (" +
                                       status.problem +
                                       "); the changes since the last save are lost");
    }
    return 0;
}

RecordingScript::Touch toRecordedTouch(eng::EventTouch::Code code) {
    switch (code) {
    case eng::EventTouch::Code::Began:
        return RecordingScript::Touch::Down;
    case eng::EventTouch::Code::Moved:
        return RecordingScript::Touch::Move;
    case eng::EventTouch::Code::Ended:
        return RecordingScript::Touch::Up;
    case eng::EventTouch::Code::Cancelled:
        break;
    }
    return RecordingScript::Touch::Cancelled;
}

// Everything the game's draws and layout depend on, spelled out even where it was a default.
std::string getReplayFlags(const DesktopOptions& options, unsigned seed, bool chinese) {
    const char* video = options.video == VideoMode::Ready  ? "ready"
                        : options.video == VideoMode::None ? "none"
                                                           : "instant";
    return "--size " + std::to_string(options.width) + "x" + std::to_string(options.height) +
           " --seed " + std::to_string(seed) + " --lang " + (chinese ? "zh" : "en") + " --video " +
           video + " --ads " + (options.adsShown ? "shown" : "none");
}

} // namespace

std::string findResourceFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path installed = exe.parent_path() / ".." / "share" / "tilmoran" / "resources";
        if (fs::is_directory(installed, ec))
            return fs::weakly_canonical(installed, ec).string();
    }
    return TILMORAN_BUILD_RESOURCES_DIR;
}

int runDesktop(const DesktopOptions& options) {
    std::vector<ScriptCommand> script;
    if (!options.inputFile.empty()) {
        // A folder opens as a stream that reads nothing, which would be an empty script.
        std::error_code typeError;
        if (fs::is_directory(options.inputFile, typeError))
            return fail(2, "the input script " + options.inputFile + " is a folder, not a file");
        std::ifstream in(options.inputFile, std::ios::binary);
        if (!in)
            return fail(2, "cannot read the input script " + options.inputFile);
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        if (!parseInputScript(text.str(), script, error))
            return fail(2, options.inputFile + ": " + error);
    }

    const std::string dataDir = options.dataDir.empty() ? defaultDataFolder() : options.dataDir;
    if (dataDir.empty())
        return fail(1, "no data folder; give one with --data DIR");
    // Checked before anything is opened: opening would already empty the file.
    const std::pair<const char*, const std::string*> outputs[] = {
        {"recording", &options.recordFile},
        {"frame log", &options.frameLog},
        {"sound log", &options.soundLog}};
    for (const auto& [what, file] : outputs) {
        if (!file->empty() && isInsideFolder(*file, dataDir))
            return fail(2, std::string("the ") + what + " " + *file + " is in the data folder " +
                               dataDir +
                               ", where it could overwrite the saved games; write it "
                               "somewhere else");
    }

    // Frame times for the benchmarks, written as they happen.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> frameLog(nullptr, &std::fclose);
    if (!options.frameLog.empty()) {
        std::string why;
        const int fd = eng::atomicfile::openOutputFile(options.frameLog, 0644, why);
        if (fd >= 0)
            frameLog.reset(::fdopen(fd, "w"));
        if (!frameLog) {
            if (fd >= 0)
                ::close(fd);
            return fail(1, "cannot write the frame log " + options.frameLog + ": " + why);
        }
    }

    // The sounds another host is compared with, written instead of played.
    std::unique_ptr<SoundLog> soundLog;
    if (!options.soundLog.empty()) {
        std::string why;
        soundLog = SoundLog::open(options.soundLog, why);
        if (!soundLog)
            return fail(1, "cannot write the sound log " + options.soundLog + ": " + why);
    }

    const std::string resources = findResourceFolder();
    // Without its files at all the game would only draw magenta boxes (a build that never
    // made them); a single missing picture still shows as its box.
    if (const char* required = getRequiredResourceFolder()) {
        std::error_code ec;
        const bool empty = fs::is_empty(fs::path(resources) / required, ec);
        if (ec || empty)
            return fail(1, "no game files in " + resources + " (" + required +
                               " is missing or empty); build them with 'cmake --build build "
                               "--target assets asset_files', as scripts/play does");
    }
    eng::logf(eng::LogLevel::Info, "Host", "resources from %s", resources.c_str());
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec || !fs::is_directory(dataDir))
        return fail(1, "cannot make the data folder " + dataDir);
    // Two copies on one folder would each overwrite the other's saves (a best score lost to
    // the copy that writes last), so the second one does not start.
    eng::FolderLock folderLock;
    std::string lockError;
    switch (folderLock.lock(dataDir, lockError)) {
    case eng::FolderLock::Result::Locked:
        break;
    case eng::FolderLock::Result::InUse:
        return fail(1, "the data folder " + dataDir +
                           " is in use by another copy of the game; close it first, or give "
                           "another folder with --data DIR");
    case eng::FolderLock::Result::Failed:
        // Unlocked, a second copy could start on the folder and overwrite this one's saves.
        return fail(1, lockError + "; without its lock the game does not run on the folder");
    }

    // A recording names the seed, so a run without one gets one here, as the time would.
    const unsigned seed = options.seed ? *options.seed : static_cast<unsigned>(std::time(nullptr));
    RecordingScript recording;

    eng::Director* director = eng::Director::getInstance();
    eng::RefPtr<eng::sdl::SdlGLView> window;
    // Made before the launch, so that a program without a display says so before it opens
    // anything; the launch puts it behind the Director.
    std::unique_ptr<eng::sdl::SdlRenderer> software;
    eng::sdl::SdlRenderer* renderer = nullptr;
    if (options.headless) {
        // No window: frames are drawn into memory, and only when a screenshot wants one.
        software = eng::sdl::SdlRenderer::createSoftware(options.width, options.height);
        if (!software)
            return fail(1, "cannot draw in memory");
        software->setRasterising(false);
        renderer = software.get();
        std::signal(SIGINT, onStopSignal);
        std::signal(SIGTERM, onStopSignal);
    } else {
        std::string whyNot;
        window = eng::sdl::SdlGLView::create(options.width, options.height, "Tilmoran", &whyNot);
        if (!window)
            return fail(1, whyNot + "; run with --headless to play without a window");
        renderer = window->getRenderer();
    }
    // A closed terminal ends the run as leaving does, with everything saved; SDL turns SIGINT
    // and SIGTERM into a quit event for a window, but not this one.
    std::signal(SIGHUP, onStopSignal);
    // The Director commits the store after every hook, so the lines that led to a frame's store
    // are written before its snapshot goes to the store's writer.
    director->addEndOfFrameHook([&recording] { recording.endFrame(); });

    // Declared before the session, which takes the engine down before the application goes.
    std::unique_ptr<eng::Application> app = createApplication();
    session::HostSession host(*app);
    host.useStandIns(options, session::HostOverlay::kSystemCjkFont);
    session::HostOverlay* overlay = host.getOverlay();
    if (!options.recordFile.empty()) {
        std::string error;
        if (!recording.open(options.recordFile,
                            getReplayFlags(options, seed, host.isChineseSimplified()), error))
            return fail(1, error);
    }

    session::LaunchPlan plan;
    plan.resourceFolder = resources;
    plan.dataFolder = dataDir;
    if (soundLog) {
        // The log takes the sounds instead of any device, headless or not.
        plan.installAudio = [&soundLog] { eng::AudioEngine::setBackend(std::move(soundLog)); };
    }
    if (options.headless) {
        // Sound in a run faster than real time would only be noise.
        if (!plan.installAudio)
            plan.installAudio = [] { eng::AudioEngine::setBackend(nullptr); };
        plan.installDrawing = [&] {
            director->setOpenGLView(eng::GLView::create(options.width, options.height));
            director->setRenderer(std::move(software));
            return true;
        };
    } else {
        if (!plan.installAudio)
            plan.installAudio = [] { eng::sdl::installAudioBackend(); };
        plan.installDrawing = [&] {
            director->setOpenGLView(window);
            director->setWakeHandler([] { eng::sdl::SdlGLView::wakeFromAnyThread(); });
            return true;
        };
    }
    // A recording names its seed, so a recorded run is seeded even without --seed.
    if (options.seed || recording.isOpen())
        plan.seed = seed;
    // Going to the background is one of the moments the recording must reach the disk too.
    host.setBackgroundStep([&recording] { recording.flush(true); });
    if (!host.launch(plan))
        return fail(1, "the application did not start");

    ProgramRun session(host, *renderer, recording);
    AutoPlaySession autoplay(options, session.backAction());
    eng::EventDispatcher* touches = director->getEventDispatcher();
    touches->setTouchObserver([&](eng::EventTouch::Code code, int id, const eng::Vec2& view) {
        autoplay.onTouch(code, id);
        const eng::Vec2 at = eng::Director::getInstance()->convertToGL(view);
        recording.touch(toRecordedTouch(code), id, at.x, at.y);
    });
    int exitCode = 0;
    bool running = true;
    if (options.autoplay && !autoplay.start()) {
        exitCode = fail(1, "this program has no automatic player");
        running = false;
    }
    ScriptRunner runner(std::move(script), !options.inputFile.empty());
    eng::sdl::WindowHandlers handlers;
    handlers.onQuit = [&] { session.quit(); };
    handlers.onBack = [&] { session.back(); };
    handlers.onKeyDown = [&] { autoplay.onKey(); };
    handlers.onEnterBackground = [&] { session.enterBackground(); };
    handlers.onEnterForeground = [&] { session.enterForeground(); };

    double lastFrame = 0;
    Uint64 last = SDL_GetPerformanceCounter();
    const double ticksPerSecond = double(SDL_GetPerformanceFrequency());
    while (running) {
        const bool hadEvents = window && window->pollEvents(handlers);
        if (stopRequested)
            session.quit();
        // Nothing from outside reaches the scene this frame: no input, no script line, no
        // automatic player, no placeholder ad counting down. At rest the loop still wakes to
        // look at the clock; that frame then draws nothing new.
        if (window && !hadEvents && !stopRequested && !runner.hasCommandsDue() &&
            !autoplay.isPlaying() && !overlay->isInterstitialShown() && !overlay->isVideoShown())
            director->vouchNothingChangedOutside();
        const bool scriptOk = runner.runDue(session);
        if (scriptOk && session.isRunning())
            autoplay.update(lastFrame);
        if (autoplay.isDone())
            session.quit();
        if (!scriptOk) {
            exitCode = fail(runner.error().find("cannot write") != std::string::npos ? 1 : 2,
                            options.inputFile + ": " + runner.error());
            break;
        }
        if (!session.isRunning() && !runner.hasShotPending())
            break;

        double length = runner.getFrameLength(kHeadlessFrame);
        if (window) {
            const Uint64 now = SDL_GetPerformanceCounter();
            length = double(now - last) / ticksPerSecond;
            last = now;
        }
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        const std::size_t presentedBefore = renderer->getPresentedFrames();
        const float dt = host.frame(length);
        runner.advance(dt);
        recording.addTime(dt);
        lastFrame = dt;
        if (frameLog) {
            const Uint64 frameEnd = SDL_GetPerformanceCounter();
            timespec now{};
            clock_gettime(CLOCK_REALTIME, &now);
            std::fprintf(frameLog.get(), "%llu %lld %.1f %d\n",
                         static_cast<unsigned long long>(director->getTotalFrames()),
                         static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
                         double(frameEnd - frameStart) * 1e6 / ticksPerSecond,
                         renderer->getPresentedFrames() != presentedBefore ? 1 : 0);
        }

        if (window) {
            const double interval = director->getAnimationInterval();
            const double spent = double(SDL_GetPerformanceCounter() - last) / ticksPerSecond;
            const double idleLimit = runner.getIdleLimit(kIdleWaitSeconds);
            if (director->isIdle() && overlay->isSettled() && !autoplay.isPlaying() &&
                !runner.hasCommandsDue() && idleLimit > 2 * interval) {
                // Nothing moves and nothing is due: sleep until input or posted work arrives, or
                // a script's wait is nearly over. A frame after input counts one frame's time,
                // not the sleep; after a sleep that ran out, the time passed (nothing was
                // running). The end of a wait comes at the usual frame pace.
                if (eng::sdl::SdlGLView::waitForEvent(idleLimit - interval))
                    last = SDL_GetPerformanceCounter() - Uint64(interval * ticksPerSecond);
            } else if (spent < interval) {
                SDL_Delay(Uint32((interval - spent) * 1000));
            }
        }
    }

    // Leaving: the recording and the store reach the disk, then everything is taken down in
    // order.
    director->runEndOfFrameHooks();
    recording.close();
    if (!recording.getError().empty() && exitCode == 0) {
        // What was played after the failure is not in the file, so the replay stops early.
        exitCode = fail(kExitNotSaved, "the recording " + options.recordFile +
                                           " is cut short where writing it failed (" +
                                           recording.getReason() + ")");
    }
    touches->setTouchObserver(nullptr);
    autoplay.finish();
    // After this, what the scenes wrote on their way out is on the disk.
    host.shutDown();
    exitCode = reportSaving(exitCode);
    app.reset();
    window = nullptr;
    // SDL_Quit is left to the process's end on purpose: it unloads the X11 libraries it
    // opened, which keep a few allocations of their own that then show up as leaks of unknown
    // origin in the sanitizer build. The window and renderer are already gone.
    return exitCode;
}

} // namespace desktop
