// Helpers for journeys through the dialogs over the play scenes: stuck games to start from, the
// dialogs found by type under the play layer, their buttons tapped at their on-screen centres,
// and the host's reward callbacks as the host delivers them.
#pragma once

#include "dialogs/LevelCompleteDialog.h"
#include "dialogs/MessageDialog.h"
#include "dialogs/NoMoveDialog.h"
#include "dialogs/PauseDialog.h"
#include "dialogs/VoteDialog.h"
#include "dialogs/WatchVideoDialog.h"
#include "engine/store/UserDefault.h"
#include "tests/support/GameJourney.h"

#include <string>
#include <vector>

namespace dialogtest {

using gametest::BoardKind;
using gametest::Journey;
using gametest::LaunchOptions;

// Button order in each dialog's menu.
namespace buttons {
inline constexpr int kGameOverRestart = 0;
inline constexpr int kGameOverHome = 1;
inline constexpr int kGameOverSound = 2;
inline constexpr int kGameOverMoreGames = 3;
inline constexpr int kGameOverRank = 4;
inline constexpr int kPauseResume = 0;
inline constexpr int kPauseRestart = 1;
inline constexpr int kPauseHome = 2;
inline constexpr int kPauseSound = 3;
inline constexpr int kNoMoveRevive = 0;
inline constexpr int kNoMoveGiveUp = 1;
inline constexpr int kWatch = 0;
inline constexpr int kWatchClose = 1;
inline constexpr int kVoteSubmit = 0;
inline constexpr int kVoteStore = 1;
inline constexpr int kVoteClose = 2;
} // namespace buttons

const char* getBoardName(BoardKind board);

// A resumed game whose tray fits nowhere: the board is full but for stuckFreeCell, the tray
// holds three pieces of several cells. The game decides at its start that no move is left.
LaunchOptions stuckGame(BoardKind board, int refreshCount = 1);
hexPosition stuckFreeCell(BoardKind board);
// An ordinary resumed game with room on the board and the given refresh count.
LaunchOptions openGame(BoardKind board, int refreshCount = 1);
// A game one drop away from being stuck: the drop of slot 0 on `drop` clears nothing and leaves
// a tray that fits nowhere (no refresh left).
struct NearlyStuck {
    LaunchOptions options;
    hexPosition drop;
};
NearlyStuck nearlyStuck(BoardKind board);
// The same player launching again on the data folder an earlier run left.
LaunchOptions relaunchOf(const LaunchOptions& earlier, const std::string& dataDir);

// The first child of the play layer of the dialog's type, or none.
template <class D> D* findDialog(const Journey& j) {
    eng::Node* layer = j.playLayer();
    if (!layer) {
        return nullptr;
    }
    for (const eng::RefPtr<eng::Node>& child : layer->getChildren()) {
        if (auto* dialog = dynamic_cast<D*>(child.get())) {
            return dialog;
        }
    }
    return nullptr;
}
template <class D> int countDialogs(const Journey& j) {
    int n = 0;
    if (eng::Node* layer = j.playLayer()) {
        for (const eng::RefPtr<eng::Node>& child : layer->getChildren()) {
            n += dynamic_cast<D*>(child.get()) ? 1 : 0;
        }
    }
    return n;
}
// Any modal dialog at all under the play layer.
int countModalDialogs(const Journey& j);

// The world centre of a node's box, whatever its anchor point: where a finger hits a button.
eng::Vec2 boxCentre(const eng::Node* node);
// The button of a dialog's menu (under the dialog or under its content layer), by menu order.
eng::Node* dialogButton(eng::Node* dialog, int index);
// Star k (1 to 5) of the rating prompt's widget.
eng::Node* starButton(VoteDialog* dialog, int star);
// Taps the button at its centre, then lets a frame pass.
void tapButton(Journey& j, eng::Node* dialog, int index);
void tapNode(Journey& j, const eng::Node* node);
// The play scene's pause button.
eng::Node* pauseButton(const Journey& j);
void tapPause(Journey& j);
// A point on the screen that no dialog button covers.
eng::Vec2 emptySpot();

// Whether sibling a is drawn after (above) sibling b.
bool isDrawnAbove(const eng::Node* a, const eng::Node* b);

// The host's callbacks: the video was watched to the end, the video screen went away.
void rewardArrives();
void videoScreenCloses();

// Scene state read through whichever scene runs.
int refreshCount(const Journey& j);
bool isPaused(const Journey& j);
bool isOnMainMenu(const Journey& j);
int timesPlayed(Journey& j, const std::string& sound);

// The stored game as a relaunch would find it.
struct StoredGame {
    std::string board;
    std::string tray;
    int score = 0;
    int refreshCount = 0;
    bool over = false;
    bool operator==(const StoredGame&) const = default;
};
StoredGame readStoredGame(const Journey& j);

inline constexpr const char* kClick = "sound/click.mp3";

} // namespace dialogtest
