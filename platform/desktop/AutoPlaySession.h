// --autoplay in the desktop program: starts the application's automatic player, steps it each
// frame, and hands control back when the player's own touch or key comes in.
#pragma once

#include "engine/touch/Touch.h"
#include "platform/desktop/DesktopOptions.h"

#include <chrono>
#include <functional>

namespace desktop {

class AutoPlaySession {
public:
    // The touch id the automatic player's finger goes under; any other is the player's.
    static constexpr int kTouchId = 77;

    AutoPlaySession(const DesktopOptions& options, std::function<void()> back);

    // False when the application has no automatic player.
    bool start();
    void update(double seconds);
    // A touch handed to the dispatcher: one that begins under another id takes over.
    void onTouch(eng::EventTouch::Code code, int id);
    void onKey();
    // A headless run of N moves is over once they are played.
    bool isDone() const;
    // The automatic player is playing: it acts on frames, so the loop keeps making them.
    bool isPlaying() const;
    // Lets go of the player, before the engine is taken down, and says how fast a headless
    // run played.
    void finish();

private:
    void takeOver();

    const DesktopOptions& options_;
    std::function<void()> back_;
    bool started_ = false;
    std::chrono::steady_clock::time_point startedAt_;
};

} // namespace desktop
