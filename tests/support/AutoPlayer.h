// An automatic player: picks the first tray piece that fits, drags it through real touches to
// where its anchor cell must go, and waits for the clear. It drives soak tests and benchmarks.
#pragma once

#include "engine/math/Vec2.h"
#include "rules/Board.h"
#include "rules/BoardRules.h"
#include "rules/HexPosition.h"
#include "rules/ShapeCatalogue.h"
#include "rules/Tray.h"
#include "rules/TutorialData.h"
#include "tests/support/AppHarness.h"
#include "tests/support/PlayLaunch.h"

#include <optional>
#include <vector>

class Game1010;
class GameHex;

namespace testsupport {

// A move the player means to make, worked out from the rules alone.
struct PlannedMove {
    int slot = -1;
    game::TrayPiece piece;
    hexPosition anchorCell;         // where the piece's anchor (first catalogue) cell lands
    std::vector<hexPosition> cells; // every cell the piece covers there, anchor first
};

// The first slot, in slot order, whose piece fits somewhere, anchored on the first cell where it
// fits (the fit test's own answer); none when no piece fits.
std::optional<PlannedMove> chooseMove(const game::Board& board, const game::Tray& tray,
                                      const game::ShapeCatalogue& catalogue);
// A tutorial step's move: its slot, anchored so that the piece covers exactly the step's
// targets; none for a step without a piece or targets that the piece cannot cover.
std::optional<PlannedMove> chooseGuideMove(const game::Board& board, const game::Tray& tray,
                                           const game::ShapeCatalogue& catalogue,
                                           const game::GuideStep& step);

// What a move will score and clear once it lands, from the board as it is before the drop.
struct ClearForecast {
    int points = 0;
    int lines = 0;
};
ClearForecast forecastClear(const game::Board& board, const game::BoardRules& rules,
                            const PlannedMove& move);

// The running play scene of either board, as the player and the soak checks see it.
class PlayScene {
public:
    // The play layer of the running scene (the incoming one during a fade); none elsewhere.
    static std::optional<PlayScene> find(const AppHarness& harness);

    PlayBoard getBoardKind() const { return square ? PlayBoard::Square : PlayBoard::Hex; }
    const game::BoardRules& getRules() const;
    const char* getGameName() const { return getRules().gameName; }
    game::Board readBoard() const;
    game::Tray readTray() const;
    int getScore() const;
    bool isUserOpEnabled() const;
    bool isGuideRunning() const;
    int getGuideStep() const;
    // Some board cell still carries clear distances.
    bool isClearRunning() const;
    // The game-over check a clear schedules has not run yet.
    bool hasPendingCheck() const;
    // A tutorial step has started: its targets shine and its hand moves.
    bool isGuideStepShowing() const;
    // Every tray piece stands in its slot, fully shown, with nothing moving it.
    bool isTraySettled() const;
    bool isDragging() const;

    eng::Vec2 getSlotCentre(int slot) const;
    eng::Vec2 getCellWorldCentre(hexPosition cell) const;
    // Where the dragged piece's anchor cell is now, in world coordinates.
    std::optional<eng::Vec2> getDraggedAnchorWorld() const;
    eng::Node* getLayer() const;
    eng::Node* getTrayLayer() const;

private:
    Game1010* square = nullptr;
    GameHex* hex = nullptr;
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
