// Long runs of the real application driven by the automatic player: hundreds of moves per board
// through the menu, the tutorial, game overs and fresh games, relaunches, a trip to the
// background and back to the menu, with the rules' invariants checked after every move.
#include "app/SceneManager.h"
#include "data/UserData.h"
#include "engine/director/Director.h"
#include "game/BoardLine.h"
#include "game/GameRecord.h"
#include "game/LineClear.h"
#include "platform/desktop/ApplicationProvider.h"
#include "tests/support/AutoPlayer.h"
#include "tests/support/PlayLaunch.h"

#include <gtest/gtest.h>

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
};

void PrintTo(const SoakCase& c, std::ostream* out) {
    *out << (c.board == PlayBoard::Square ? "square" : "hex") << " seed " << c.seed << ", "
         << c.moves << " moves";
}

std::string caseName(const testing::TestParamInfo<SoakCase>& info) {
    return std::string(info.param.board == PlayBoard::Square ? "Square" : "Hex") + "Seed" +
           std::to_string(info.param.seed);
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
        game::Board saved(*rules.geometry);
        const std::vector<int> record = store->getBoardInfo(gameName());
        for (const game::BoardRecordCell& cell : game::decodeBoardRecord(record, *rules.geometry)) {
            saved.place(cell.row, cell.col, cell.colorType);
        }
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
        ASSERT_TRUE(handleBackAction());
        run->harness().step();
        ASSERT_TRUE(run->isOnMenu());
        ASSERT_TRUE(run->openMode(GetParam().board));
        const GameState after = capture(scene());
        EXPECT_EQ(after.colours, before.colours);
        if (placedThisGame) {
            EXPECT_EQ(after.tray, before.tray);
        }
        EXPECT_EQ(after.score, before.score);
    }

    // A move whose clear is interrupted by a trip to the background: no frame runs meanwhile,
    // and the clear finishes after the return as if nothing happened.
    AutoPlayer::MoveReport moveThroughBackground() {
        AutoPlayer::MoveReport report;
        report.outcome = player->waitUntilReady();
        if (report.outcome != AutoPlayer::Outcome::Placed) {
            return report;
        }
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
        run->harness().advance(scene().getRules().matchLineDelay + 0.1);
        run->harness().enterBackground();
        run->harness().step(120);
        run->harness().enterForeground();
        player->waitForClear();
        return report;
    }

    // The end of a game as the scene and the store show it, then a fresh game as the
    // game-over dialog's restart would start it (the dialogs are not there yet).
    void checkGameOverAndRestart() {
        EXPECT_FALSE(scene().isUserOpEnabled());
        EXPECT_TRUE(UserData::sharedUserData()->isGameOver(gameName()));
        EXPECT_FALSE(player->planMove().has_value()) << "game over with a fitting piece";
        EXPECT_TRUE(UserData::sharedUserData()->getBoardInfo(gameName()).empty());
        EXPECT_EQ(UserData::sharedUserData()->restoreScore(gameName()), 0);
        if (GetParam().board == PlayBoard::Square) {
            SceneManager::startGame1010(false);
        } else {
            SceneManager::startGameHex(false);
        }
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
    const int backgroundAt = c.moves / 3;
    const int menuAt = 2 * c.moves / 3;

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
        if (HasFatalFailure()) {
            return;
        }

        const int scoreBefore = scene().getScore();
        const AutoPlayer::MoveReport report =
            move == backgroundAt ? moveThroughBackground() : player->playMove();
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
    EXPECT_GE(games, 2);
    EXPECT_GT(clears, 10);
    EXPECT_GT(placed, c.moves / 2);
    RecordProperty("games", games);
    RecordProperty("clears", clears);
}

INSTANTIATE_TEST_SUITE_P(Boards, Soak,
                         testing::Values(SoakCase{PlayBoard::Square, 20261222, 300, 40},
                                         SoakCase{PlayBoard::Hex, 20261222, 300, 40},
                                         SoakCase{PlayBoard::Square, 7, 200, 50},
                                         SoakCase{PlayBoard::Hex, 7, 200, 50}),
                         caseName);

} // namespace
