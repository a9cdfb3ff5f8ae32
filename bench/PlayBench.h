// The real application in the headless harness on a saved game whose single piece, dropped on
// the middle cell, clears every line through it: the play-scene benchmarks' fixture.
#pragma once

#include "app/SceneManager.h"
#include "bench/BoardFixtures.h"
#include "data/UserData.h"
#include "engine/director/Director.h"
#include "engine/render/TexturePreloader.h"
#include "engine/store/UserDefault.h"
#include "rules/GameRecord.h"
#include "tests/support/AutoPlayer.h"
#include "tests/support/PlayLaunch.h"

#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace benchboards {

using testsupport::AutoPlayer;
using testsupport::PlayBoard;
using testsupport::PlayScene;

// The real application on a data folder that holds a game in progress on the clear board, with
// the single piece in slot 0, entered from the menu as a player would.
class PlayBench {
public:
    // beatBest: the best score is below the saved score, so every burst beats it and the best
    // label changes with the score label.
    explicit PlayBench(Kind kind, bool beatBest = false, int frameWidth = 1080,
                       int frameHeight = 1920)
        : kind(kind), beatBest(beatBest) {
        eng::UserDefault::setDataFolder(data.path());
        writeGame();
        UserData::destroyInstance();
        eng::UserDefault::destroyInstance();
        testsupport::PlayLaunchOptions options;
        options.dataDir = data.path();
        options.frameWidth = frameWidth;
        options.frameHeight = frameHeight;
        run = std::make_unique<testsupport::PlayLaunch>(options);
        player = std::make_unique<AutoPlayer>(run->harness());
        // A player looks at the menu for a moment, while the play scenes' pictures decode.
        auto* preloader = eng::Director::getInstance()->getTexturePreloader();
        run->harness().step(); // the preload starts with the menu's second frame
        for (int i = 0; i < 2000 && preloader->isBusy(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            run->harness().step();
        }
        if (!run->openMode(board()) || player->waitUntilReady() != AutoPlayer::Outcome::Placed) {
            throw std::runtime_error("the play scene did not start");
        }
    }
    ~PlayBench() { run.reset(); }

    PlayBoard board() const { return kind == Kind::Square ? PlayBoard::Square : PlayBoard::Hex; }
    const char* name() const { return testsupport::getGameName(board()); }

    void writeGame() { writeGameTo(kind, beatBest); }

    // The saved game the benchmarks start from, written through the store as the game would,
    // into the store's current folder.
    static void writeGameTo(Kind kind, bool beatBest) {
        const game::BoardRules& rules = benchboards::rulesOf(kind);
        const game::Board clearBoard = benchboards::makeClearBoard(kind);
        std::vector<game::BoardRecordCell> cells;
        for (const hexPosition& cell : rules.geometry->cells) {
            if (clearBoard.isOccupied(cell.row, cell.col)) {
                cells.push_back({cell.row, cell.col, clearBoard.getColorType(cell.row, cell.col)});
            }
        }
        UserData* store = UserData::sharedUserData();
        const char* name =
            testsupport::getGameName(kind == Kind::Square ? PlayBoard::Square : PlayBoard::Hex);
        store->setPlayTime(name, 1);
        store->setGameOver(name, false);
        store->saveBoardInfo(name, game::makeBoardRecord(cells));
        store->saveShapeInfo(
            name, game::makeTrayRecord({{rules.singleShapeType, 3, 0}, {1, 4, 1}, {2, 5, 2}}));
        store->saveCurrentScore(name, 1200);
        if (beatBest)
            store->setBestScore(name, 1000);
    }

    // Back to the saved game, through a restart of the mode that resumes it.
    void restart() {
        writeGame();
        if (kind == Kind::Square) {
            SceneManager::startGame1010(true);
        } else {
            SceneManager::startGameHex(true);
        }
        run->harness().advance(0.5);
        player->waitUntilReady();
    }

    PlayScene scene() const { return *PlayScene::find(run->harness()); }

    Kind kind;
    bool beatBest;
    testsupport::TempDir data;
    std::unique_ptr<testsupport::PlayLaunch> run;
    std::unique_ptr<AutoPlayer> player;
};

// Drops the single piece on the middle cell and steps through the clear the drop starts until
// its bursts, labels and puffs are all gone, calling `frame` around each step.
template <class Frame> bool playClear(PlayBench& bench, Frame&& frame) {
    constexpr int kEffectsLayerTag = 10002;
    testsupport::AppHarness& harness = bench.run->harness();
    bench.player->pickUp(0);
    bench.player->moveToward(benchboards::getMiddleCell(bench.kind));
    bench.player->release();
    eng::Node* effects = bench.scene().getLayer()->getChildByTag(kEffectsLayerTag);
    bool started = false;
    for (int i = 0; i < 60 * 8; ++i) {
        frame([&] { harness.step(); });
        started = started || bench.scene().isClearRunning();
        if (started && !bench.scene().isClearRunning() && effects &&
            effects->getChildrenCount() == 0)
            return true;
    }
    return false;
}

} // namespace benchboards
