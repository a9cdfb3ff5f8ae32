// The automatic player's finger goes through the same dispatch as the window's and the
// script's touches, so a recording holds its moves too.
#include "platform/desktop/AutoPlaySession.h"

#include "engine/director/AutoPlayProvider.h"
#include "engine/director/Director.h"
#include "engine/log/Log.h"
#include "engine/touch/EventDispatcher.h"

#include <cstdio>

namespace desktop {

// Connects the application's automatic player to the engine: start() hands it callbacks for
// touches, back and log lines, update() steps it, and a foreign touch or a key stops it. Until
// start() succeeds, started_ keeps the other calls without effect. The options are held by
// reference, so they must outlive the session.
AutoPlaySession::AutoPlaySession(const DesktopOptions& options, std::function<void()> back)
    : options_(options), back_(std::move(back)) {}

bool AutoPlaySession::start() {
    AutoPlayRequest request;
    request.quick = options_.headless && options_.autoplayMoves > 0;
    request.moves = options_.autoplayMoves;
    request.watchVideos = options_.video == VideoMode::Instant;
    request.touch = [](int phase, float x, float y) {
        eng::Director* director = eng::Director::getInstance();
        // The dispatcher takes view coordinates; the touch observer in runDesktop turns them back
        // with convertToGL for the recording.
        const eng::Vec2 view = director->convertToUI(eng::Vec2(x, y));
        eng::EventDispatcher* events = director->getEventDispatcher();
        // Phase 0 begins a touch, 1 moves it and any other value ends it.
        if (phase == 0)
            events->dispatchTouchBegan(kTouchId, view);
        else if (phase == 1)
            events->dispatchTouchMoved(kTouchId, view);
        else
            events->dispatchTouchEnded(kTouchId, view);
    };
    request.back = back_;
    request.report = [](const std::string& line) {
        eng::logf(eng::LogLevel::Info, "AutoPlay", "%s", line.c_str());
    };
    if (!startAutoPlay(request))
        return false;
    started_ = true;
    startedAt_ = std::chrono::steady_clock::now();
    return true;
}

void AutoPlaySession::update(double seconds) {
    if (started_)
        updateAutoPlay(seconds);
}

void AutoPlaySession::onTouch(eng::EventTouch::Code code, int id) {
    // The observer reports the automatic finger's touches here too; without the id check its own
    // first touch would stop it.
    if (code == eng::EventTouch::Code::Began && id != kTouchId)
        takeOver();
}

void AutoPlaySession::onKey() {
    takeOver();
}

void AutoPlaySession::takeOver() {
    if (!started_ || !isAutoPlaying())
        return;
    stopAutoPlay();
}

bool AutoPlaySession::isDone() const {
    // With a script the script decides when the run ends.
    return started_ && options_.headless && options_.autoplayMoves > 0 &&
           options_.inputFile.empty() && !isAutoPlaying();
}

bool AutoPlaySession::isPlaying() const {
    return started_ && isAutoPlaying();
}

void AutoPlaySession::finish() {
    if (!started_)
        return;
    // Cleared first, so a second finish() does nothing.
    started_ = false;
    // The count is read before endAutoPlay() lets go of the player.
    const int moves = getAutoPlayMoves();
    endAutoPlay();
    if (options_.autoplayMoves == 0)
        return;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt_).count();
    // For example, 300 moves in 1.5 s print 200.0 moves per second; a time of zero prints 0.0
    // instead of dividing by it.
    std::printf("autoplay: %d moves in %.2f s, %.1f moves per second\n", moves, seconds,
                seconds > 0 ? moves / seconds : 0.0);
}

} // namespace desktop
