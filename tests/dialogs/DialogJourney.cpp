// Helpers for the dialog journeys.
#include "tests/dialogs/DialogJourney.h"

#include "app/GameIndex.h"
#include "app/RewardCallbacks.h"
#include "app/SceneManager.h"
#include "dialogs/ModalDialog.h"
#include "dialogs/SceneSwitch.h"
#include "dialogs/StarRating.h"
#include "engine/scene/Menu.h"
#include "engine/store/UserDefault.h"
#include "game/scene/BoardSceneLayout.h"
#include "rules/BoardGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace dialogtest {

using gametest::boardRecord;

namespace {

// Restart and home switch scenes through the shell, as in the game: the journeys start the play
// scene directly, so the shell's handlers are installed here for every test.
class SceneSwitchEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        SceneSwitch::setHandlers(&SceneManager::restartGame, &SceneManager::showIndex);
    }
    // Empty handlers replace the shell's once all tests have run, so SceneSwitch keeps no pointer
    // to SceneManager functions.
    void TearDown() override { SceneSwitch::setHandlers({}, {}); }
};
// Registered during static initialisation, before the tests start. GoogleTest takes ownership of
// the environment and deletes it, so nothing here may free it.
[[maybe_unused]] ::testing::Environment* const sceneSwitchEnvironment =
    ::testing::AddGlobalTestEnvironment(new SceneSwitchEnvironment);

// The callable is instantiated for both scene types and must return the same type for each,
// because auto deduces a single one. The scene pointer is dereferenced unchecked, so call this
// only while the play scene of j.board() is running.
template <class F> auto onScene(const Journey& j, F&& f) {
    if (j.board() == BoardKind::Square) {
        return f(*j.square());
    }
    return f(*j.hex());
}

// A null dialog and a node that is not a ModalDialog both give null, since dynamic_cast passes
// null through.
eng::Menu* findMenu(eng::Node* dialog) {
    auto* modal = dynamic_cast<ModalDialog*>(dialog);
    return modal ? modal->getMenu() : nullptr;
}

} // namespace

const char* getBoardName(BoardKind board) {
    return board == BoardKind::Square ? "Square" : "Hex";
}

// The one hole of stuckGame. A single dropped here completes the lines through it, which is how a
// revived game can go on.
hexPosition stuckFreeCell(BoardKind board) {
    return board == BoardKind::Square ? hexPosition{5, 5} : hexPosition{4, 8};
}

LaunchOptions stuckGame(BoardKind board, int refreshCount) {
    const game::BoardGeometry& geometry =
        board == BoardKind::Square ? game::getSquareGeometry() : game::getHexGeometry();
    const hexPosition free = stuckFreeCell(board);
    std::string cells;
    int colour = 0;
    for (const hexPosition& cell : geometry.cells) {
        if (!(cell == free)) {
            // Each cell is written as row, column, colour. The colour cycles through 1 to 6: the
            // sixth filled cell gets 1 + 5 % 6 = 6 and the seventh 1 + 6 % 6 = 1. The free cell
            // does not advance the cycle.
            cells += (cells.empty() ? "" : ",") + std::to_string(cell.row) + "," +
                     std::to_string(cell.col) + "," + std::to_string(1 + colour++ % 6);
        }
    }
    // Square 3: three in a row; hex 3: a four-cell diamond. Neither fits one free cell.
    LaunchOptions options = Journey::resumed(board, cells, "3,1,0,3,2,1,3,3,2", 340);
    options.ints["key_store_refresh_time" + Journey::gameName(board)] = refreshCount;
    return options;
}

LaunchOptions openGame(BoardKind board, int refreshCount) {
    // A single cell, a domino and a three on an empty board.
    LaunchOptions options = Journey::resumed(
        board, "", board == BoardKind::Square ? "0,1,0,1,2,1,3,3,2" : "4,1,0,4,2,1,4,3,2", 60);
    options.ints["key_store_refresh_time" + Journey::gameName(board)] = refreshCount;
    return options;
}

NearlyStuck nearlyStuck(BoardKind board) {
    if (board == BoardKind::Square) {
        // Full but for the bottom-left 2 x 2; a single, then two 3 x 3s.
        std::vector<hexPosition> cells;
        for (int row = 0; row < 10; ++row) {
            for (int col = 0; col < 10; ++col) {
                // Leaves out (0,0), (0,1), (1,0) and (1,1), so 96 of the 100 cells are filled.
                // After the single lands on (0,0), row 0 still lacks (0,1) and column 0 lacks
                // (1,0), so nothing clears, and the three cells left cannot hold a 3 x 3.
                if (row > 1 || col > 1) {
                    cells.push_back({row, col});
                }
            }
        }
        LaunchOptions options =
            Journey::resumed(board, boardRecord(cells), "0,1,0,18,2,1,18,3,2", 120);
        options.ints["key_store_refresh_time1010"] = 0;
        return {options, {0, 0}};
    }
    // Full but for the centre and one cell two steps away on each of its three lines, so the
    // single on the centre completes none of them and leaves three cells apart from each other.
    const std::vector<hexPosition> free{{4, 8}, {4, 12}, {6, 10}, {6, 6}};
    std::vector<hexPosition> cells;
    for (const hexPosition& cell : game::getHexGeometry().cells) {
        if (std::find(free.begin(), free.end(), cell) == free.end()) {
            cells.push_back(cell);
        }
    }
    LaunchOptions options = Journey::resumed(board, boardRecord(cells), "4,1,0,3,2,1,3,3,2", 120);
    // No refresh count is set here, unlike for the square board, because the hex game never keeps
    // a refresh.
    return {options, {4, 8}};
}

// Copies the launch settings but not the preset strings, ints and bools, so the saved game has to
// come from dataDir. The seed moves on by one so that the second run does not repeat the first
// run's random sequence.
LaunchOptions relaunchOf(const LaunchOptions& earlier, const std::string& dataDir) {
    LaunchOptions again;
    again.board = earlier.board;
    again.chineseSimplified = earlier.chineseSimplified;
    again.frameWidth = earlier.frameWidth;
    again.frameHeight = earlier.frameHeight;
    again.dataDir = dataDir;
    again.seed = earlier.seed + 1;
    return again;
}

int countModalDialogs(const Journey& j) {
    return countDialogs<ModalDialog>(j);
}

eng::Vec2 boxCentre(const eng::Node* node) {
    const eng::Size size = node->getContentSize();
    // Node space starts at the lower-left corner of the box whatever the anchor, so a 100 x 40
    // node gives (50, 20) before the conversion to world space.
    return node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
}

eng::Node* dialogButton(eng::Node* dialog, int index) {
    eng::Menu* menu = findMenu(dialog);
    // A missing menu or an index out of range gives null, which lets a test check that a dialog
    // has no buttons.
    if (!menu || index < 0 || index >= static_cast<int>(menu->getChildrenCount())) {
        return nullptr;
    }
    return menu->getChildren().at(index).get();
}

eng::Node* starButton(VoteDialog* dialog, int star) {
    auto* widget =
        dialog ? dynamic_cast<StarRating*>(dialog->getChildByTag(VoteDialog::kStarsTag)) : nullptr;
    if (!widget) {
        return nullptr;
    }
    for (const eng::RefPtr<eng::Node>& child : widget->getChildren()) {
        if (auto* menu = dynamic_cast<eng::Menu*>(child.get())) {
            // Stars count from 1 and children from 0, so star 3 is child 2. The caller keeps star
            // within 1 to 5.
            return menu->getChildren().at(star - 1).get();
        }
    }
    return nullptr;
}

void tapNode(Journey& j, const eng::Node* node) {
    // A failed ASSERT returns from this helper only. The calling test records the failure and
    // carries on with its next statement.
    ASSERT_NE(node, nullptr);
    j.harness().tap(boxCentre(node));
}

void tapButton(Journey& j, eng::Node* dialog, int index) {
    ASSERT_NE(dialog, nullptr);
    eng::Node* button = dialogButton(dialog, index);
    ASSERT_NE(button, nullptr) << "button " << index;
    tapNode(j, button);
}

eng::Node* pauseButton(const Journey& j) {
    eng::Node* menu = j.playLayer() ? j.playLayer()->getChildByTag(game::kButtonMenuTag) : nullptr;
    // The pause button is the first child of the button menu. Without a play layer, a menu or a
    // child the result is null, which tapPause turns into a test failure.
    return menu && menu->getChildrenCount() > 0 ? menu->getChildren().front().get() : nullptr;
}

void tapPause(Journey& j) {
    tapNode(j, pauseButton(j));
}

eng::Vec2 emptySpot() {
    // Left of every dialog's buttons and below their banners, above the ad strip.
    return eng::Vec2(70, 600);
}

// The local z-order decides first, and on a tie the node that arrived later is on top. The answer
// has meaning only for children of the same parent.
bool isDrawnAbove(const eng::Node* a, const eng::Node* b) {
    if (a->getLocalZOrder() != b->getLocalZOrder()) {
        return a->getLocalZOrder() > b->getLocalZOrder();
    }
    return a->getOrderOfArrival() > b->getOrderOfArrival();
}

void rewardArrives() {
    // Runs the callback at once on the calling thread. A test that needs it at the start of a
    // later frame queues this function with performOnMainThread.
    RewardVideoWatchComplete("");
}

void videoScreenCloses() {
    RewardVideoClosed("");
}

int refreshCount(const Journey& j) {
    // Reads the live scene, whereas readStoredGame reads the saved value.
    return onScene(j, [](auto& s) { return s.getRefreshCount(); });
}

bool isPaused(const Journey& j) {
    return onScene(j, [](auto& s) { return s.isPaused(); });
}

bool isOnMainMenu(const Journey& j) {
    // Also false when there is no play layer. It does not go through onScene, so it can be asked
    // after the play scene has gone.
    return dynamic_cast<GameIndex*>(j.playLayer()) != nullptr;
}

int timesPlayed(Journey& j, const std::string& sound) {
    const std::vector<std::string> names = j.audio().getPlayedNames();
    // Counts exact name matches in the audio record, so tests clear that record first to count
    // from a chosen moment.
    return static_cast<int>(std::count(names.begin(), names.end(), sound));
}

// Takes a snapshot that tests compare as a whole with ==, to show that a step left the saved game
// unchanged.
StoredGame readStoredGame(const Journey& j) {
    StoredGame stored;
    stored.board = j.storedString("key_board_info");
    stored.tray = j.storedString("key_shape_info");
    stored.score = j.storedInt("key_store_score");
    stored.refreshCount = j.storedInt("key_store_refresh_time");
    stored.over = j.storedBool("key_game_over", false);
    return stored;
}

} // namespace dialogtest
