// The automatic player of the desktop program: from the main menu it picks a mode and plays
// round after round through the same touch path a player's finger takes, answering the dialogs
// on the way. It acts once per frame and never waits, so the frame loop keeps drawing what it
// does; any input of the player's own takes over through stop().
#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"

#include <functional>
#include <optional>
#include <set>
#include <string>

namespace autoplay {

class PlayScene;

enum class TouchPhase { Down, Move, Up };

// How the player reaches the game. The defaults send touches to the engine's dispatcher under
// the player's own touch id and go home as the back key does.
struct AutoPlayControls {
    std::function<void(TouchPhase, const eng::Vec2& design)> touch;
    std::function<void()> back;
    // A line about what happened (a game over, a new game, control handed back); may be empty.
    std::function<void(const std::string&)> report;
};

struct AutoPlaySettings {
    // Rewarded-video offers are taken instead of declined.
    bool watchVideos = false;
    // As fast as the scene takes touches: no pauses, short drags, no wait for clears.
    bool quick = false;
    // Moves to play before handing back; 0 plays on until stopped.
    int moveLimit = 0;
};

class AutoPlayer {
public:
    // The touch id the default controls use; a touch with another id is someone else's.
    static constexpr int kTouchId = 77;

    AutoPlayer(const AutoPlaySettings& settings, AutoPlayControls controls);

    // One frame: `dt` is the game time since the last call. Call it at the start of a frame,
    // where a player's touches are handled.
    void update(double dt);
    // Hands control back at once. A piece in hand goes back to its slot and a button being
    // pressed is let go off it, so nothing is played on the way out.
    void stop();

    bool isPlaying() const { return playing; }
    int getMovesPlayed() const { return movesPlayed; }
    int getGamesOver() const { return gamesOver; }

private:
    enum class Step {
        Look,     // find out what the screen wants next
        Lifting,  // a tray piece was pressed; its lift is under way
        Dragging, // the finger moves toward the target in steps
        Release,  // the finger is over the target
        TapUp,    // a button is pressed
    };

    void look();
    bool answerDialog(eng::Node* layer);
    void noteGameOver(const PlayScene& scene);
    void playOrWait();
    void tap(const eng::Vec2& at);
    void send(TouchPhase phase, const eng::Vec2& at);
    void say(const std::string& line) const;
    void wait(double seconds) { timer = seconds; }

    AutoPlaySettings settings;
    AutoPlayControls controls;
    bool playing = true;
    Step step = Step::Look;
    double timer = 0;
    double lastDt = 0;
    double playedFor = 0; // game time since the start, for the reports
    eng::Vec2 finger;
    bool fingerDown = false;
    // The drag under way.
    int dragSlot = -1;
    eng::Vec2 dragFrom, dragTo;
    eng::Vec2 slotCentre;
    int dragStep = 0;
    struct Target {
        int row = 0, col = 0;
    };
    Target target;
    // Rounds.
    int movesPlayed = 0;
    int gamesOver = 0;
    bool nextIsHex = false;  // the mode the menu is asked for next
    bool restartNext = true; // the game-over dialog's choice alternates restart / home
    // The play layer whose game is over, held so that a new scene cannot take its address.
    eng::RefPtr<eng::Node> endedLayer;
    double overFor = 0;                    // how long it has been over with no dialog showing
    std::set<std::string> awaitingNewGame; // modes whose last game ended
    // What the player last paused to look at (a dialog, the menu, the tray), held so that a
    // new one cannot take its address; and for a dialog, how often it was pressed and which
    // button it gets.
    eng::RefPtr<eng::Node> answeredDialog;
    int answersToDialog = 0;
    std::size_t dialogChoice = 0;
    // The system took the finger away (going to the background) in the middle of a move.
    bool fingerLost = false;
};

} // namespace autoplay
