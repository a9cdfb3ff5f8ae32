// Long runs of the real application driven by the automatic player: hundreds of moves per board
// through the menu, the tutorial, game overs and fresh games, relaunches, a trip to the
// background and back to the menu, with the rules' invariants checked after every move.
#include "data/UserData.h"
#include "engine/director/ApplicationProvider.h"
#include "engine/director/Director.h"
#include "game/scene/BoardSceneLayout.h"
#include "game/views/BoardCellView.h"
#include "rules/BoardLine.h"
#include "rules/GameRecord.h"
#include "rules/LineClear.h"
#include "tests/support/AutoPlayer.h"
#include "tests/support/PlayLaunch.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testsupport::AutoPlayer;
using testsupport::PlannedMove;
using testsupport::PlayBoard;
using testsupport::PlayLaunch;
using testsupport::PlayLaunchOptions;
using testsupport::PlayScene;

struct SoakCase {
    PlayBoard board;
    unsigned seed;
    int moves;
    int relaunchEvery;
    int frameWidth = 1080;
    int frameHeight = 1920;
};

void PrintTo(const SoakCase& c, std::ostream* out) {
    *out << (c.board == PlayBoard::Square ? "square" : "hex") << " seed " << c.seed << ", "
         << c.moves << " moves at " << c.frameWidth << "x" << c.frameHeight;
}

std::string caseName(const testing::TestParamInfo<SoakCase>& info) {
    return std::string(info.param.board == PlayBoard::Square ? "Square" : "Hex") + "Seed" +
           std::to_string(info.param.seed) + "At" + std::to_string(info.param.frameWidth) + "x" +
           std::to_string(info.param.frameHeight);
}

// The part of a game a player gets back: every cell's colour, the tray, the score.
struct GameState {
    std::vector<int> colours; // per board cell, in the board's cell order
    game::Tray tray;
    int score = 0;

    friend bool operator==(const GameState&, const GameState&) = default;
};

GameState capture(const PlayScene& scene) {
    GameState state;
    const game::Board board = scene.readBoard();
    for (const hexPosition& cell : board.getGeometry().cells) {
        state.colours.push_back(board.getColorType(cell.row, cell.col));
    }
    state.tray = scene.readTray();
    state.score = scene.getScore();
    return state;
}

std::string describe(const PlannedMove& move) {
    std::ostringstream out;
    out << "slot " << move.slot << " shape " << move.piece.shapeType << " colour "
        << move.piece.colorType << " at (" << move.anchorCell.row << "," << move.anchorCell.col
        << ")";
    return out.str();
}

// Every line through every cell, as the clear tests them.
std::vector<std::string> findCompletedLines(const game::Board& board) {
    std::vector<std::string> found;
    const game::BoardGeometry& geometry = board.getGeometry();
    for (const hexPosition& cell : geometry.cells) {
        for (int direction : geometry.clearDirections) {
            const game::BoardLine line(geometry, cell, direction);
            if (line.getCells().front() == cell && game::isLineFilled(board, line)) {
                found.push_back("direction " + std::to_string(direction) + " from (" +
                                std::to_string(cell.row) + "," + std::to_string(cell.col) + ")");
            }
        }
    }
    return found;
}

std::vector<int> boardTriples(const game::Board& board) {
    std::vector<int> values;
    for (const hexPosition& cell : board.getGeometry().cells) {
        if (board.isOccupied(cell.row, cell.col)) {
            values.insert(values.end(),
                          {cell.row, cell.col, board.getColorType(cell.row, cell.col)});
        }
    }
    return values;
}

game::Board decodeToBoard(const std::vector<int>& record, const game::BoardGeometry& geometry) {
    game::Board board(geometry);
    for (const game::BoardRecordCell& cell : game::decodeBoardRecord(record, geometry)) {
        board.place(cell.row, cell.col, cell.colorType);
    }
    return board;
}

class Soak : public testing::TestWithParam<SoakCase> {
protected:
    void SetUp() override {
        data = std::make_unique<testsupport::TempDir>();
        launch();
    }
    void TearDown() override {
        run.reset();
        data.reset();
    }

    void launch() {
        run.reset();
        PlayLaunchOptions options;
        options.dataDir = data->path();
        options.seed = GetParam().seed;
        options.frameWidth = GetParam().frameWidth;
        options.frameHeight = GetParam().frameHeight;
        run = std::make_unique<PlayLaunch>(options);
        player = std::make_unique<AutoPlayer>(run->harness());
        ASSERT_TRUE(run->openMode(GetParam().board));
    }
    PlayScene scene() const {
        std::optional<PlayScene> found = PlayScene::find(run->harness());
        EXPECT_TRUE(found.has_value());
        return *found;
    }
    const char* gameName() const { return testsupport::getGameName(GetParam().board); }

    // The invariants that hold whenever the player is about to move.
    void checkSettled(const std::string& where) {
        SCOPED_TRACE(where);
        const PlayScene now = scene();
        const game::Board board = now.readBoard();
        const std::vector<std::string> lines = findCompletedLines(board);
        EXPECT_TRUE(lines.empty()) << "a completed line stayed on the board: " << lines.front();

        const game::Tray tray = now.readTray();
        if (GetParam().board == PlayBoard::Hex) {
            std::set<int> colours;
            int pieces = 0;
            for (const auto& piece : tray) {
                if (piece) {
                    colours.insert(piece->colorType);
                    ++pieces;
                }
            }
            EXPECT_EQ(int(colours.size()), pieces) << "two tray pieces share a colour";
        }
        if (now.isGuideRunning()) {
            return; // the tutorial keeps nothing in the store
        }
        UserData* store = UserData::sharedUserData();
        const game::BoardRules& rules = now.getRules();
        const std::vector<int> record = store->getBoardInfo(gameName());
        const game::Board saved = decodeToBoard(record, *rules.geometry);
        for (const hexPosition& cell : rules.geometry->cells) {
            ASSERT_EQ(saved.getColorType(cell.row, cell.col),
                      board.getColorType(cell.row, cell.col))
                << "saved board differs at (" << cell.row << "," << cell.col
                << "); the record: " << game::encodeIntList(record)
                << "; the scene: " << game::encodeIntList(boardTriples(board));
        }
        game::Tray savedTray;
        for (const game::TrayRecordPiece& piece :
             game::decodeTrayRecord(store->getShapeInfo(gameName()), *rules.catalogue)) {
            savedTray[piece.slot] = game::TrayPiece{piece.shapeType, piece.colorType};
        }
        // A fresh game's first tray is drawn without being saved; the first drop saves it.
        if (placedThisGame) {
            EXPECT_EQ(savedTray, tray) << "saved tray differs";
        } else {
            EXPECT_EQ(savedTray, game::Tray{}) << "a fresh game saved its tray before a drop";
        }
        EXPECT_EQ(store->restoreScore(gameName()), now.getScore());
        EXPECT_FALSE(store->isGameOver(gameName()));
    }

    // Leaves the program and starts it again on the same data; the game must come back whole.
    void relaunchAndCompare(const std::string& where) {
        SCOPED_TRACE(where);
        const GameState before = capture(scene());
        launch();
        const GameState after = capture(scene());
        EXPECT_EQ(after.colours, before.colours);
        // An unsaved first tray is drawn again on the way back in.
        if (placedThisGame) {
            EXPECT_EQ(after.tray, before.tray);
        }
        EXPECT_EQ(after.score, before.score);
    }

    void backToMenuAndResume(const std::string& where) {
        SCOPED_TRACE(where);
        const GameState before = capture(scene());
        // Back closes an open dialog first (the rating prompt at a game's start), so it may
        // take a second press to reach the menu.
        for (int press = 0; press < 3 && !run->isOnMenu(); ++press) {
            ASSERT_TRUE(handleBackAction());
            run->harness().step();
        }
        ASSERT_TRUE(run->isOnMenu());
        ASSERT_TRUE(run->openMode(GetParam().board));
        const GameState after = capture(scene());
        EXPECT_EQ(after.colours, before.colours);
        if (placedThisGame) {
            EXPECT_EQ(after.tray, before.tray);
        }
        EXPECT_EQ(after.score, before.score);
    }

    // The next move clears lines (the tutorial's moves aside).
    bool willClear() const {
        const std::optional<PlannedMove> move = player->planMove();
        return move && !scene().isGuideRunning() &&
               testsupport::forecastClear(scene().readBoard(), scene().getRules(), *move).lines > 0;
    }

    // Drops the planned piece and, once its clear has started, lets `midClear` interrupt it
    // before waiting for the clear to finish.
    AutoPlayer::MoveReport moveWithInterruption(const std::function<void()>& midClear,
                                                double intoClear = 0.1) {
        AutoPlayer::MoveReport report;
        const std::optional<PlannedMove> move = player->planMove();
        if (!move) {
            report.outcome = AutoPlayer::Outcome::Refused;
            return report;
        }
        report.move = *move;
        const testsupport::ClearForecast forecast =
            testsupport::forecastClear(scene().readBoard(), scene().getRules(), *move);
        report.expectedPoints = forecast.points;
        report.expectedLines = forecast.lines;
        EXPECT_TRUE(player->pickUp(move->slot));
        player->moveToward(move->anchorCell);
        player->release();
        run->harness().advance(scene().getRules().matchLineDelay + intoClear);
        midClear();
        player->waitForClear();
        report.outcome = AutoPlayer::Outcome::Placed;
        return report;
    }

    // A trip to the background in the middle of a clear: no frame runs meanwhile, and the clear
    // finishes after the return as if nothing happened.
    void backgroundMidClear() {
        run->harness().enterBackground();
        run->harness().step(120);
        run->harness().enterForeground();
    }

    // The program goes to the background while a piece is held: the system cancels the touch
    // and the piece goes back to its slot; a tap afterwards moves nothing.
    void backgroundMidDrag(const std::string& where) {
        SCOPED_TRACE(where);
        // A new game may open with the rating prompt, which the player closes first.
        ASSERT_EQ(player->waitUntilReady(), AutoPlayer::Outcome::Placed);
        const std::optional<PlannedMove> move = player->planMove();
        ASSERT_TRUE(move.has_value());
        const GameState before = capture(scene());
        ASSERT_TRUE(player->pickUp(move->slot));
        player->moveToward(move->anchorCell, 0.1f);
        run->harness().enterBackground();
        run->harness().step(30);
        run->harness().enterForeground();
        EXPECT_FALSE(scene().isDragging());
        EXPECT_TRUE(scene().isUserOpEnabled());
        run->harness().tap(player->getTouchLocation());
        EXPECT_FALSE(scene().isDragging());
        ASSERT_EQ(player->waitUntilReady(), AutoPlayer::Outcome::Placed);
        EXPECT_EQ(capture(scene()), before);
    }

    // While a clear runs, the saved board is already the board after it: the cells being
    // cleared are left out.
    void checkRecordDuringClear() {
        const PlayScene now = scene();
        ASSERT_TRUE(now.isClearRunning());
        game::Board after(*now.getRules().geometry);
        eng::Node* layer = now.getLayer()->getChildByTag(game::kBoardPieceLayerTag);
        for (const eng::RefPtr<eng::Node>& child : layer->getChildren()) {
            auto* cell = dynamic_cast<BoardCellView*>(child.get());
            if (cell && !cell->shouldCrush()) {
                after.place(cell->getMatchRow(), cell->getMatchCol(), cell->getColorType());
            }
        }
        const std::vector<int> record = UserData::sharedUserData()->getBoardInfo(gameName());
        EXPECT_EQ(boardTriples(decodeToBoard(record, *now.getRules().geometry)),
                  boardTriples(after));
    }

    // The end of a game as the scene and the store show it, then a fresh game from the
    // game-over dialog's restart button.
    void checkGameOverAndRestart() {
        EXPECT_FALSE(scene().isUserOpEnabled());
        EXPECT_TRUE(UserData::sharedUserData()->isGameOver(gameName()));
        EXPECT_FALSE(player->planMove().has_value()) << "game over with a fitting piece";
        EXPECT_TRUE(UserData::sharedUserData()->getBoardInfo(gameName()).empty());
        EXPECT_EQ(UserData::sharedUserData()->restoreScore(gameName()), 0);
        ASSERT_TRUE(player->restartFromGameOver());
        run->harness().advance(0.5);
        ASSERT_EQ(scene().getScore(), 0);
        ASSERT_EQ(scene().readBoard().getOccupiedCount(), 0);
    }

    std::unique_ptr<testsupport::TempDir> data;
    bool placedThisGame = true; // the first game is the tutorial, whose tray is its own
    std::unique_ptr<PlayLaunch> run;
    std::unique_ptr<AutoPlayer> player;
};

TEST_P(Soak, PlaysThroughGamesKeepingScoreBoardTrayAndRecordsConsistent) {
    const SoakCase c = GetParam();
    int expectedScore = scene().getScore();
    int games = 1;
    int clears = 0;
    int placed = 0;
    // The trip to the background comes with the first clear from here on.
    const int backgroundAt = c.moves / 3;
    bool backgroundDone = false;
    const int menuAt = 2 * c.moves / 3;
    const int dragBackgroundAt = c.moves / 2;

    for (int move = 0; move < c.moves; ++move) {
        const std::string where = "seed " + std::to_string(c.seed) + ", move " +
                                  std::to_string(move) + ", game " + std::to_string(games);
        // A game over shows once the last move's check has run, so the player waits first.
        const AutoPlayer::Outcome ready = player->waitUntilReady();
        if (ready == AutoPlayer::Outcome::GameOver) {
            SCOPED_TRACE(where + " (game over)");
            checkGameOverAndRestart();
            ++games;
            expectedScore = 0;
            placedThisGame = false;
            if (HasFatalFailure()) {
                return;
            }
            continue;
        }
        ASSERT_EQ(ready, AutoPlayer::Outcome::Placed) << where << ": the scene never took touches";
        checkSettled(where + " (before)");
        if (HasFatalFailure()) {
            return;
        }
        if (move > 0 && move % c.relaunchEvery == 0 && !scene().isGuideRunning()) {
            relaunchAndCompare(where + " (relaunch)");
        }
        if (move == menuAt && !scene().isGuideRunning()) {
            backToMenuAndResume(where + " (menu)");
        }
        if (move == dragBackgroundAt && !scene().isGuideRunning()) {
            backgroundMidDrag(where + " (background mid-drag)");
        }
        if (HasFatalFailure()) {
            return;
        }

        const int scoreBefore = scene().getScore();
        AutoPlayer::MoveReport report;
        if (!backgroundDone && move >= backgroundAt && willClear()) {
            backgroundDone = true;
            report = moveWithInterruption([this] { backgroundMidClear(); });
        } else {
            report = player->playMove();
        }
        SCOPED_TRACE(where + ": " + describe(report.move));

        switch (report.outcome) {
        case AutoPlayer::Outcome::Placed: {
            ++placed;
            placedThisGame = true;
            clears += report.expectedLines > 0;
            expectedScore += report.expectedPoints;
            const int scoreAfter = scene().getScore();
            ASSERT_GE(scoreAfter, scoreBefore) << "the score went down within a game";
            ASSERT_EQ(scoreAfter, expectedScore) << "the score is not the sum of the clears";
            break;
        }
        case AutoPlayer::Outcome::GameOver:
            FAIL() << "the player found the game over only after it had planned a move";
        case AutoPlayer::Outcome::Refused:
        case AutoPlayer::Outcome::NoScene:
            FAIL() << "the player could not move: " << testsupport::toString(report.outcome);
        }
    }
    // A soak that never reaches a game over or a clear has not exercised what it is for.
    EXPECT_TRUE(backgroundDone);
    EXPECT_GE(games, 2);
    EXPECT_GT(clears, 10);
    EXPECT_GT(placed, c.moves / 2);
    RecordProperty("games", games);
    RecordProperty("clears", clears);
}

// A player who does not wait for clears: each piece is dropped as soon as touches are taken,
// so drops land beside cells that are still bursting and clears overlap. Once everything has
// settled the board, the records and the score must agree as they do between patient moves,
// and a game whose tray fits nowhere must end — also when a drop during a clear cancels that
// clear's pending game-over check and itself clears nothing.
TEST_P(Soak, HastyPlayKeepsTheSettledInvariants) {
    const SoakCase c = GetParam();
    player = std::make_unique<AutoPlayer>(run->harness(), 3, AutoPlayer::Pace::Hasty);
    int games = 1;
    int overlapping = 0;
    std::string previous = "none";
    for (int move = 0; move < c.moves; ++move) {
        const std::string where = "seed " + std::to_string(c.seed) + ", hasty move " +
                                  std::to_string(move) + ", game " + std::to_string(games);
        const AutoPlayer::Outcome ready = player->waitUntilReady();
        if (ready == AutoPlayer::Outcome::GameOver) {
            SCOPED_TRACE(where + " (game over)");
            checkGameOverAndRestart();
            ++games;
            placedThisGame = false;
            ASSERT_FALSE(HasFatalFailure());
            continue;
        }
        ASSERT_EQ(ready, AutoPlayer::Outcome::Placed) << where << ": the scene never took touches";
        if (move % 10 == 9) {
            player->waitForClear();
            if (player->waitUntilReady() != AutoPlayer::Outcome::Placed) {
                continue; // the game ended; the next round restarts it
            }
            checkSettled(where + " (settled)");
            ASSERT_FALSE(HasFatalFailure());
        }
        const bool duringClear = scene().isClearRunning();
        overlapping += duringClear ? 1 : 0;
        const std::optional<PlannedMove> planned = player->planMove();
        const int lines =
            planned ? testsupport::forecastClear(scene().readBoard(), scene().getRules(), *planned)
                          .lines
                    : -1;
        SCOPED_TRACE(std::string("this move: ") + (duringClear ? "during a clear" : "settled") +
                     ", clears " + std::to_string(lines) + " lines; previous: " + previous);
        previous = std::string(duringClear ? "during a clear" : "settled") + ", clears " +
                   std::to_string(lines) + " lines" + (planned ? ", " + describe(*planned) : "");
        const int scoreBefore = scene().getScore();
        const AutoPlayer::MoveReport report = player->playMove();
        SCOPED_TRACE(where + ": " + describe(report.move));
        if (report.outcome == AutoPlayer::Outcome::GameOver) {
            checkGameOverAndRestart();
            ++games;
            placedThisGame = false;
            ASSERT_FALSE(HasFatalFailure());
            continue;
        }
        ASSERT_EQ(report.outcome, AutoPlayer::Outcome::Placed)
            << testsupport::toString(report.outcome);
        placedThisGame = true;
        ASSERT_GE(scene().getScore(), scoreBefore) << "the score went down within a game";
    }
    EXPECT_GT(overlapping, 5) << "the hasty player never dropped during a clear";
    RecordProperty("overlapping", overlapping);
}

// The program ends between a drop that completes lines and the end of its clear: the store is
// committed at the end of every frame and on going to the background, so a process killed
// there (a phone reclaiming a backgrounded game mid-clear) leaves what the last frame wrote,
// and leaving normally commits the same. The next launch must resume the board as the clear
// leaves it, holding the placed piece, and the score with every point of the clear: its cells
// are gone from the saved board, so those points could never be earned again.
TEST_P(Soak, EndingTheProgramDuringAClearLosesNothing) {
    const SoakCase c = GetParam();
    struct Interruption {
        const char* name;
        double afterDrop; // seconds after the release
    };
    const game::BoardRules& rules = scene().getRules();
    const Interruption interruptions[] = {
        {"before the clear starts", rules.matchLineDelay / 2},
        {"while the first cells burst",
         rules.matchLineDelay + game::kClearFlashSeconds + 2 * testsupport::AppHarness::FRAME},
    };
    for (const Interruption& interruption : interruptions) {
        SCOPED_TRACE(interruption.name);
        bool interrupted = false;
        for (int move = 0; move < c.moves && !interrupted; ++move) {
            ASSERT_EQ(player->waitUntilReady(), AutoPlayer::Outcome::Placed)
                << "seed " << c.seed << ": the game ended before a clear";
            if (!willClear()) {
                ASSERT_EQ(player->playMove().outcome, AutoPlayer::Outcome::Placed);
                continue;
            }
            SCOPED_TRACE("seed " + std::to_string(c.seed) + ", move " + std::to_string(move) +
                         ": " + describe(*player->planMove()));
            const PlannedMove planned = *player->planMove();
            game::Board after = scene().readBoard();
            for (const hexPosition& cell : planned.cells) {
                after.place(cell.row, cell.col, planned.piece.colorType);
            }
            const game::ClearPlan plan = game::planClear(after, planned.cells);
            for (const game::ClearingCell& cell : plan.cells) {
                after.remove(cell.cell.row, cell.cell.col);
            }
            const int points = game::scheduleClear(plan, rules).totalPoints;
            const int scoreBefore = scene().getScore();

            ASSERT_TRUE(player->pickUp(planned.slot));
            player->moveToward(planned.anchorCell);
            player->release();
            run->harness().advance(interruption.afterDrop);
            launch();
            interrupted = true;
            EXPECT_EQ(game::encodeIntList(boardTriples(scene().readBoard())),
                      game::encodeIntList(boardTriples(after)))
                << "the resumed board is not the board after the clear";
            EXPECT_TRUE(findCompletedLines(scene().readBoard()).empty())
                << "the resumed board holds a completed line";
            EXPECT_EQ(scene().getScore(), scoreBefore + points)
                << "the resumed game lost " << scoreBefore + points - scene().getScore()
                << " of the clear's " << points << " points (" << plan.getLineCount() << " lines)";
        }
        ASSERT_TRUE(interrupted) << "no clear in " << c.moves << " moves";
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, Soak,
                         testing::Values(SoakCase{PlayBoard::Square, 20261222, 300, 40},
                                         SoakCase{PlayBoard::Hex, 20261222, 300, 40},
                                         // A long screen and a smaller, scaled one.
                                         SoakCase{PlayBoard::Square, 7, 200, 50, 1080, 2340},
                                         SoakCase{PlayBoard::Hex, 7, 200, 50, 720, 1280}),
                         caseName);

} // namespace
