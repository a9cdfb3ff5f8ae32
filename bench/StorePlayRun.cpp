// A headless run of real play for measuring from outside what the main thread spends on the
// store: the automatic player makes moves on both boards (through the tutorial, clears, game
// overs and new games), with the store in a fresh data folder, then the program leaves as the
// desktop program does. bench/measure-store-io runs it under strace.
//
// usage: bench_store_play [MOVES_PER_BOARD]
#include "app/SceneManager.h"
#include "engine/store/UserDefault.h"
#include "tests/support/AutoPlayer.h"
#include "tests/support/PlayLaunch.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using testsupport::AutoPlayer;
using testsupport::PlayBoard;

// Moves made on one board; the count is printed so a run that stalled shows.
int playBoard(PlayBoard board, int moves) {
    testsupport::PlayLaunchOptions options;
    options.seed = 20261224;
    testsupport::PlayLaunch run(options);
    if (!run.openMode(board)) {
        return 0;
    }
    AutoPlayer player(run.harness());
    int made = 0;
    for (int move = 0; move < moves; ++move) {
        const AutoPlayer::MoveReport report = player.playMove();
        if (report.outcome == AutoPlayer::Outcome::GameOver) {
            if (board == PlayBoard::Square) {
                SceneManager::startGame1010(false);
            } else {
                SceneManager::startGameHex(false);
            }
            run.harness().advance(0.5);
            continue;
        }
        if (report.outcome != AutoPlayer::Outcome::Placed) {
            break;
        }
        ++made;
    }
    return made;
}

} // namespace

int main(int argc, char** argv) {
    const int moves = argc > 1 ? std::atoi(argv[1]) : 200;
    const int square = playBoard(PlayBoard::Square, moves);
    const int hex = playBoard(PlayBoard::Hex, moves);
    std::printf("moves: square %d, hex %d\n", square, hex);
    return square > 0 && hex > 0 ? 0 : 1;
}
