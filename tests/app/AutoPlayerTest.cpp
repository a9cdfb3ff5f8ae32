// The game's automatic player in the real application: from the menu through tutorials, game
// overs and new games in both modes, and handing control back in the middle of a drag.
#include "app/AutoPlayer.h"
#include "app/PlaySceneProbe.h"
#include "tests/support/PlayLaunch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using autoplay::AutoPlayControls;
using autoplay::AutoPlayer;
using autoplay::AutoPlaySettings;
using autoplay::PlayScene;
using autoplay::TouchPhase;

struct SentTouch {
    TouchPhase phase;
    eng::Vec2 at;
};

// The player's finger goes to the harness's touches, and what it sends and says is kept.
struct Watched {
    explicit Watched(testsupport::PlayLaunch& run) : run(run) {}

    AutoPlayControls controls() {
        AutoPlayControls c;
        c.touch = [this](TouchPhase phase, const eng::Vec2& at) {
            touches.push_back({phase, at});
            if (phase == TouchPhase::Down)
                run.harness().touchDown(at);
            else if (phase == TouchPhase::Move)
                run.harness().touchMove(at);
            else
                run.harness().touchUp(at);
        };
        c.report = [this](const std::string& line) { said += line + "\n"; };
        return c;
    }

    testsupport::PlayLaunch& run;
    std::vector<SentTouch> touches;
    std::string said;
};

std::vector<int> colours(const game::Board& board) {
    std::vector<int> out;
    for (const hexPosition& cell : board.getGeometry().cells)
        out.push_back(board.getColorType(cell.row, cell.col));
    return out;
}

void frame(testsupport::PlayLaunch& run, AutoPlayer& player) {
    player.update(testsupport::AppHarness::FRAME);
    run.harness().step();
}

TEST(AutoPlayer, PlaysQuicklyFromTheMenuThroughGameOversAndNewGamesInBothModes) {
    testsupport::PlayLaunch run;
    Watched watched(run);
    AutoPlaySettings settings;
    settings.quick = true;
    AutoPlayer player(settings, watched.controls());
    // Tutorials, a game in each mode and back: a few thousand frames at the quick pace.
    const int maxFrames = 60 * 60 * 20;
    int frames = 0;
    while (frames++ < maxFrames && watched.said.find("HEX: a new game") == std::string::npos)
        frame(run, player);
    ASSERT_LT(frames, maxFrames) << watched.said;
    for (const char* line :
         {"1010: game over", "restart from the game-over dialog", "1010: a new game",
          "home from the game-over dialog", "HEX: game over"})
        EXPECT_NE(watched.said.find(line), std::string::npos) << line << "\n" << watched.said;
    EXPECT_GE(player.getGamesOver(), 2);
    EXPECT_GT(player.getMovesPlayed(), 20);
    EXPECT_TRUE(player.isPlaying());
}

// Steps until the finger is half way along a drag (at the pace to watch a drag spans frames).
void untilMidDrag(testsupport::PlayLaunch& run, AutoPlayer& player, const Watched& watched) {
    int moves = 0;
    for (int i = 0; i < 60 * 30 && moves < 5; ++i) {
        frame(run, player);
        moves = 0;
        for (auto it = watched.touches.rbegin();
             it != watched.touches.rend() && it->phase == TouchPhase::Move; ++it)
            ++moves;
    }
    ASSERT_EQ(moves, 5) << watched.said;
}

TEST(AutoPlayer, AStopInTheMiddleOfADragPutsThePieceBackAndPlaysNoMore) {
    testsupport::PlayLaunch run;
    Watched watched(run);
    AutoPlayer player(AutoPlaySettings{}, watched.controls());
    // Into the square mode's tutorial, half way along its first drag.
    untilMidDrag(run, player, watched);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    const std::optional<PlayScene> scene = PlayScene::find();
    ASSERT_TRUE(scene && scene->isDragging());
    const game::Board board = scene->readBoard();
    const game::Tray tray = scene->readTray();
    const eng::Vec2 slot = watched.touches[watched.touches.size() - 6].at; // where it picked up

    const std::size_t sent = watched.touches.size();
    player.stop();
    EXPECT_FALSE(player.isPlaying());
    // Back over the slot and up there: the piece is not dropped.
    ASSERT_EQ(watched.touches.size(), sent + 2);
    EXPECT_EQ(watched.touches.back().phase, TouchPhase::Up);
    EXPECT_EQ(watched.touches.back().at, slot);
    for (int i = 0; i < 120; ++i)
        frame(run, player);
    EXPECT_EQ(watched.touches.size(), sent + 2) << "it went on playing";
    const std::optional<PlayScene> after = PlayScene::find();
    ASSERT_TRUE(after.has_value());
    EXPECT_FALSE(after->isDragging());
    EXPECT_TRUE(after->isTraySettled());
    EXPECT_EQ(after->readBoard().getOccupiedCount(), board.getOccupiedCount());
    EXPECT_EQ(after->readTray(), tray);
    EXPECT_NE(watched.said.find("control is back with the player"), std::string::npos);
}

TEST(AutoPlayer, AfterATripToTheBackgroundInTheMiddleOfADragItPlaysOn) {
    testsupport::PlayLaunch run;
    Watched watched(run);
    AutoPlayer player(AutoPlaySettings{}, watched.controls());
    untilMidDrag(run, player, watched);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    const std::vector<int> before = colours(PlayScene::find()->readBoard());
    run.harness().enterBackground();
    for (int i = 0; i < 30; ++i)
        frame(run, player);
    run.harness().enterForeground();
    // The cancelled touch left the piece in the air; the player's next tap sends it home and
    // the tutorial's move is made after all.
    for (int i = 0; i < 60 * 6; ++i)
        frame(run, player);
    const std::optional<PlayScene> scene = PlayScene::find();
    ASSERT_TRUE(scene.has_value());
    EXPECT_NE(colours(scene->readBoard()), before) << "the move was never made\n" << watched.said;
    EXPECT_TRUE(player.isPlaying());
}

} // namespace
