// An automatic player: picks the first tray piece that fits, drags it through real touches to
// where its anchor cell must go, and waits for the clear. It drives soak tests and benchmarks.
#pragma once

#include "app/AutoPlayMoves.h"
#include "app/PlaySceneProbe.h"
#include "engine/math/Vec2.h"
#include "tests/support/AppHarness.h"
#include "tests/support/PlayLaunch.h"

#include <optional>
#include <vector>

namespace testsupport {

// The game's automatic player plans and reads the scene; this one drives the same moves
// through the harness frame by frame, so a test can stop and look between the parts of a move.
using autoplay::chooseGuideMove;
using autoplay::chooseMove;
using autoplay::ClearForecast;
using autoplay::forecastClear;
using autoplay::PlannedMove;

// The running play scene of either board, as the player and the soak checks see it.
class PlayScene : public autoplay::PlayScene {
public:
    // The play layer of the running scene (the incoming one during a fade); none elsewhere.
    static std::optional<PlayScene> find(const AppHarness& harness);

    PlayBoard getBoardKind() const { return isSquare() ? PlayBoard::Square : PlayBoard::Hex; }

private:
    explicit PlayScene(const autoplay::PlayScene& scene) : autoplay::PlayScene(scene) {}
};

class AutoPlayer {
public:
    enum class Outcome {
        Placed, // the piece left the tray for the board (and at the patient pace the clear is over)
        GameOver, // touches stay refused and the store records the end of the game
        Refused,  // the scene returned the piece although the rules said it fits
        NoScene,  // no play scene is running, or it never accepted touches
    };
    struct MoveReport {
        Outcome outcome = Outcome::NoScene;
        PlannedMove move;
        // What the rules say the move scores and clears, worked out before the drop.
        int expectedPoints = 0;
        int expectedLines = 0;
    };

    enum class Pace {
        Patient, // each move waits for the last one's clear and its check to finish
        Hasty,   // a move starts as soon as touches are taken, while clears still run
    };

    // `moveSteps`: finger moves between picking up and releasing, a frame after each.
    explicit AutoPlayer(AppHarness& harness, int moveSteps = 6, Pace pace = Pace::Patient);

    // Steps frames until the scene takes touches and its tray has settled. Reports GameOver
    // when it never will, and NoScene when no play scene shows up in time.
    Outcome waitUntilReady(double maxSeconds = 6.0);
    // Taps the game-over dialog's restart button; false when no such dialog is up.
    bool restartFromGameOver();
    // The move the player would make now (the tutorial's while it runs).
    std::optional<PlannedMove> planMove() const;
    // Waits, plans, drags and (at the patient pace) waits for the clear to finish. At the hasty
    // pace a move that finds nothing fitting beside a running clear waits for it first.
    MoveReport playMove();
    // Drags a planned move on a ready scene and, at the patient pace, waits for the clear.
    MoveReport play(const PlannedMove& move);

    // The drag in parts, for benchmarks and tests that look between them. pickUp presses on
    // the slot's centre and waits for the lift; moveToward moves the finger `fraction` of the
    // way that brings the anchor cell onto the target's centre; release lifts the finger.
    bool pickUp(int slot);
    void moveToward(hexPosition cell, float fraction = 1.0f);
    void release();
    // Where the finger is (or was last), in design coordinates.
    eng::Vec2 getTouchLocation() const { return touchAt; }
    // Steps through the wait before the clear, then until the clear and its check are over.
    void waitForClear(double maxSeconds = 8.0);

private:
    AppHarness& harness;
    int moveSteps;
    Pace pace;
    eng::Vec2 touchAt;
};

const char* toString(AutoPlayer::Outcome outcome);

} // namespace testsupport
