// What every host does around the game, whatever it runs on: the launch in its order, going to
// the background and coming back, which touches reach the game, how long a frame may be, where
// the back key goes, and (on a host without the Android screens) the stand-ins for those
// screens. A host is then an adapter: it makes its window or view, hands its events in here and
// calls frame() at its display's pace. Everything runs on the engine's main thread.
#pragma once

#include "engine/math/Vec2.h"
#include "platform/session/HostOptions.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace eng {
class Application;
class EventDispatcher;
} // namespace eng

namespace session {

class HostOverlay;

// What the launch needs of the host. The two installers are the host's own backends, so that
// a host changes how it draws or sounds without changing the launch.
struct LaunchPlan {
    // Where the game's files are, and the folder that holds the store (made and checked by
    // the host beforehand).
    std::string resourceFolder;
    std::string dataFolder;
    // Installs the sound backend into the AudioEngine (an empty function: the silent one).
    std::function<void()> installAudio;
    // Gives the Director the host's view and renderer; false when the host cannot draw (it
    // has said why).
    std::function<bool()> installDrawing;
    // Replaces the seed the launch took from the time, in the game's draws and the engine's.
    std::optional<std::uint32_t> seed;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// A second finger put down while one is down reaches nothing, and neither do its moves and its
// end: the game drags one piece at a time, and a second finger would otherwise move or drop the
// piece the first one holds. The same finger beginning again (a lost release) is let through;
// the dispatcher ends its old touch as cancelled first.
bool admitsTouch(const eng::EventDispatcher& touches, int id);

class HostSession {
public:
    // A frame longer than this is counted as this long: a stall (a dragged window, a tab that
    // slept, a debugger) must not throw the game's actions far ahead.
    static constexpr float kLongestFrame = 0.25f;

    // The host owns the application (made through the engine's ApplicationProvider seam) and
    // keeps it beyond the session.
    explicit HostSession(eng::Application& app);
    // Takes the engine down (see shutDown) unless the host already did.
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    // Before the launch, on a host without the Android host's screens: the host methods are
    // answered in process and the banner, interstitial, video and pages are drawn as labelled
    // placeholders (HostOverlay), in the options' language, else the device's. cjkFont is the
    // font of the Chinese placeholders.
    void useStandIns(const HostOptions& options, const std::string& cjkFont);
    // Whether the host tells the game that the device speaks simplified Chinese; only with
    // stand-ins (the Android host answers that itself).
    bool isChineseSimplified() const { return chinese_; }
    HostOverlay* getOverlay() const { return overlay_.get(); }

    // The launch, in the order the engine needs: the resource root, the data folder, the sound
    // backend, the application's context attributes, the drawing backend, the application's
    // launch, and the seeds, which replace the launch's (it draws nothing before the first
    // frame). From here on touches follow admitsTouch. False when the host cannot draw or the
    // application does not start; the host says so in its own words.
    bool launch(const LaunchPlan& plan);
    bool isLaunched() const { return launched_; }

    // One frame: the stand-ins' time, then the Director's. A length outside 0..kLongestFrame is
    // brought into it (one that is not a number counts as 0); returns the length used.
    float frame(double seconds);

    // A touch in view pixels (origin top left, y down), or in design units (y up).
    void touch(TouchPhase phase, int id, const eng::Vec2& viewPoint);
    void touchInDesign(TouchPhase phase, int id, float x, float y);

    // The back key: the host's screens over the game take it first (they close, or skip the
    // video), then the game. False when the game has nothing to go back to: the host leaves
    // (or, with nowhere to leave to, does nothing).
    bool back();

    // The app leaving the screen and coming back (minimised, a left tab, an activity paused,
    // the host's video activity over the game). Going: the touches that are down are
    // cancelled (a held piece goes back), the application hears of it, the host's own step
    // runs (setBackgroundStep) and the store is written and waited for, since the process may
    // never come back. Each returns false, doing nothing, when the app already was there.
    bool enterBackground();
    bool enterForeground();
    bool isInBackground() const { return inBackground_; }
    // What the host writes out itself on going to the background, just before the store.
    void setBackgroundStep(std::function<void()> step) { backgroundStep_ = std::move(step); }

    // Takes the engine down in order: the stand-ins, the Director (the scenes leave), the store
    // (written and waited for, so what the scenes wrote on their way out is on the disk), the
    // host methods and the sound. The application is the host's to delete afterwards.
    void shutDown();

private:
    eng::Application& app_;
    std::unique_ptr<HostOverlay> overlay_;
    bool standIns_ = false;
    bool chinese_ = false;
    bool launched_ = false;
    bool inBackground_ = false;
    bool shutDown_ = false;
    std::function<void()> backgroundStep_;
};

} // namespace session
