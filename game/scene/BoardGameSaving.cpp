// Starting a game (fresh, resumed or the tutorial), building the board and tray from the
// records, and writing the board, tray and refresh count back.
#include "game/scene/BoardGameScene.h"

#include "data/Counters.h"
#include "data/UserData.h"
#include "dialogs/VoteDialog.h"
#include "host/CommonAd.h"
#include "rules/GameRecord.h"
#include "rules/TutorialData.h"
#include "services/FindUtils.h"
#include "services/SoundUtils.h"

#include <algorithm>

namespace game {

template <class Views> void BoardGameScene<Views>::saveBoardInfoToDisk() {
    if (state.guideRunning) {
        return;
    }
    std::vector<BoardRecordCell> cells;
    for (const eng::RefPtr<eng::Node>& child : view.boardPieceLayer->getChildren()) {
        auto* cell = dynamic_cast<Cell*>(child.get());
        // Cells being cleared, or about to be, are left out, so the record is already the board
        // after the clear.
        if (!cell || cell->shouldCrush()) {
            continue;
        }
        const hexPosition at{cell->getMatchRow(), cell->getMatchCol()};
        const bool aboutToClear = std::any_of(
            state.comingClears.begin(), state.comingClears.end(), [&at](const auto& coming) {
                return std::find(coming.cells.begin(), coming.cells.end(), at) !=
                       coming.cells.end();
            });
        if (!aboutToClear) {
            cells.push_back({at.row, at.col, cell->getColorType()});
        }
    }
    UserData::sharedUserData()->saveBoardInfo(rules.gameName, makeBoardRecord(cells));
}

template <class Views> void BoardGameScene<Views>::saveSettledScore() {
    if (state.guideRunning) {
        return;
    }
    // Held to the score limit: a resumed score near it plus a clear's points must not wrap.
    int settled = counters::saturatingAdd(state.score, state.pendingPoints);
    for (const auto& clear : state.comingClears) {
        settled = counters::saturatingAdd(settled, clear.points);
    }
    UserData::sharedUserData()->saveCurrentScore(rules.gameName, settled);
}

template <class Views> void BoardGameScene<Views>::saveShapeInfoToDisk() {
    if (state.guideRunning) {
        return;
    }
    std::vector<TrayRecordPiece> pieces;
    for (int slot = 0; slot < kTraySlots; ++slot) {
        if (Piece* piece = findTrayPiece(slot)) {
            pieces.push_back(
                {piece->getShapeType(), piece->getColorType(), piece->getPositionIndex()});
        }
    }
    UserData::sharedUserData()->saveShapeInfo(rules.gameName, makeTrayRecord(pieces));
}

template <class Views> void BoardGameScene<Views>::saveRefreshTimeToDisk() {
    UserData::sharedUserData()->saveRefreshTime(rules.gameName, state.refreshCount);
}

template <class Views> void BoardGameScene<Views>::startGame(bool resume) {
    UserData* data = UserData::sharedUserData();
    const char* name = rules.gameName;
    if (layout.playsGameStartSound) {
        SoundUtils::playGameStart();
    }
    data->setMusicEnable(false);

    // The first start of a mode is its tutorial; finishing it is never stored, so leaving it
    // half way means the next start is an ordinary game.
    state.guideRunning = data->getPlayTime(name) == 0;
    state.guideStep = 0;
    data->addPlayTime(name);

    if (!layout.preparesInterstitialOnlyWhenDue || data->shouldShowInterstitial()) {
        CommonAd::initFullScreenAd(AdType::Interstitial);
    }
    CommonAd::showBannerAd();

    input.draggedPiece = nullptr;
    clearMatchedCells();
    state.score = 0;
    state.pendingPoints = 0;
    state.comingClears.clear();
    state.placedSinceStart = false;

    // A game left during a clear was stored with the clear's points; its best follows here,
    // before a fresh start forgets them.
    if (!state.guideRunning) {
        data->settleBestScore(name);
    }
    if (!resume || data->isGameOver(name)) {
        data->clearBoardInfo(name);
        data->clearShapeInfo(name);
        data->saveCurrentScore(name, 0);
        data->clearRefreshTime(name);
    }
    state.score = data->restoreScore(name);
    // A resumed game at the best has raised it itself before it was left.
    state.setNewBest =
        !state.guideRunning && state.score > 0 && state.score >= data->getBestScore(name);
    state.refreshCount = rules.keepsStoredRefreshCount ? data->getRefreshTime(name) : 0;

    hideRefreshControls();
    updateLabels();
    initBoard();
    data->setGameOver(name, false);
    // A game stored with no move left (the program ended between a drop and the decision that
    // would have ended it) is decided now; nothing else would ever decide it.
    if (!state.guideRunning) {
        checkGameOver();
    }

    // A resumed game with no move left goes straight to its no-move step instead of the
    // prompt, so two dialogs never stack.
    if (!state.guideRunning && input.userOpEnabled && FindUtils::shouldShowVoteOnGameStart()) {
        eng::RefPtr<VoteDialog> vote = VoteDialog::create();
        vote->onShow(name);
        addChild(vote.get(), kDialogZ);
    }
}

template <class Views> void BoardGameScene<Views>::addBoardCell(int row, int col, int colorType) {
    eng::RefPtr<Cell> cell = Cell::create(row, col, colorType);
    if (!cell) {
        return;
    }
    const BoardPoint centre = rules.geometry->getCellCentre(row, col);
    cell->setPosition(centre.x, centre.y);
    view.boardPieceLayer->addChild(cell, kPieceZ, getTagFor(row, col));
}

template <class Views> void BoardGameScene<Views>::initBoard() {
    view.boardCellLayer->removeAllChildren();
    for (const hexPosition& cell : rules.geometry->cells) {
        eng::RefPtr<Bg> bg = Bg::create(cell.row, cell.col);
        view.boardCellLayer->addChild(bg, kPieceZ, getTagFor(cell));
    }

    UserData* data = UserData::sharedUserData();
    if (state.guideRunning) {
        const Tutorial& tutorial = *rules.tutorial;
        for (const BoardRecordCell& cell :
             decodeBoardRecord(std::string_view(tutorial.boardRecord), *rules.geometry)) {
            addBoardCell(cell.row, cell.col, cell.colorType);
        }
        for (const TutorialPiece& piece : tutorial.tray) {
            addTrayPiece(piece.shapeType, piece.colorType, piece.slot);
        }
        state.guideStep = 0;
        showNextGuide();
    } else {
        // Records are decoded strictly: triples the program never writes (cells off the board
        // or listed twice, colours outside 1-6, unknown shapes, repeated slots, non-numbers) are
        // dropped instead of being built.
        for (const BoardRecordCell& cell :
             decodeBoardRecord(data->getBoardInfo(rules.gameName), *rules.geometry)) {
            addBoardCell(cell.row, cell.col, cell.colorType);
        }
        for (const TrayRecordPiece& piece :
             decodeTrayRecord(data->getShapeInfo(rules.gameName), *rules.catalogue)) {
            addTrayPiece(piece.shapeType, piece.colorType, piece.slot);
        }
    }
    solutionCheckForShapes();
    fillShapes();
    input.userOpEnabled = true;
}

#define TILMORAN_INSTANTIATE(V)                                                                    \
    template void BoardGameScene<V>::saveBoardInfoToDisk();                                        \
    template void BoardGameScene<V>::saveSettledScore();                                           \
    template void BoardGameScene<V>::saveShapeInfoToDisk();                                        \
    template void BoardGameScene<V>::saveRefreshTimeToDisk();                                      \
    template void BoardGameScene<V>::startGame(bool);                                              \
    template void BoardGameScene<V>::addBoardCell(int, int, int);                                  \
    template void BoardGameScene<V>::initBoard();
TILMORAN_INSTANTIATE(SquareViews)
TILMORAN_INSTANTIATE(HexViews)
#undef TILMORAN_INSTANTIATE

} // namespace game
