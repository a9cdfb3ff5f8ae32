// The real application launched as the desktop program launches it, for soak tests and
// benchmarks: recorded sound, host methods answered in process, a fixed seed, a data folder.
#pragma once

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/math/Vec2.h"
#include "tests/support/AppHarness.h"

#include <memory>
#include <string>

namespace testsupport {

enum class PlayBoard { Square, Hex };

struct PlayLaunchOptions {
    int frameWidth = 1080;
    int frameHeight = 1920;
    // The store folder; empty gives a fresh one that goes with the run. A relaunch passes the
    // folder of the run before it.
    std::string dataDir;
    unsigned seed = 1;
    bool rewardedVideoReady = false;
    // The host says the device speaks simplified Chinese.
    bool chinese = false;
};

// One run of the program. The game's singletons are forgotten on the way in and out, so each
// run starts from the store on disk exactly as a new process would.
class PlayLaunch {
public:
    explicit PlayLaunch(const PlayLaunchOptions& options = {});
    ~PlayLaunch();
    PlayLaunch(const PlayLaunch&) = delete;
    PlayLaunch& operator=(const PlayLaunch&) = delete;

    AppHarness& harness() { return *app; }
    eng::RecordingAudioBackend& audio() { return *recorder; }
    const std::string& dataDir() const { return app->dataDir(); }

    // The main menu's mode button for the board, in world coordinates; none off the menu.
    bool isOnMenu() const;
    eng::Vec2 getModeButtonCentre(PlayBoard board) const;
    // Taps the mode button as a player would and lets the fade finish. False when the menu is
    // not showing or no play scene came in.
    bool openMode(PlayBoard board);
    // How often the game asked the host to play a rewarded video; the test delivers the
    // host's answer (the reward, the closing) itself, when it likes.
    int getVideoRequests() const { return *videoRequests; }

private:
    std::unique_ptr<AppHarness> app;
    eng::RecordingAudioBackend* recorder = nullptr;
    std::shared_ptr<int> videoRequests = std::make_shared<int>(0);
};

// The game name a board's store keys end with.
const char* getGameName(PlayBoard board);

} // namespace testsupport
