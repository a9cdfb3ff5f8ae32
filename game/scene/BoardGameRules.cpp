// The rules' glue: each question goes to the pure rules with the board and tray read from the
// scene graph, and each answer is applied to the nodes (match marks, distances, greying, pieces).
#include "game/scene/BoardGameScene.h"

#include "data/Counters.h"
#include "data/UserData.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "rules/Fit.h"
#include "rules/LineClear.h"
#include "rules/Placement.h"
#include "services/SoundUtils.h"

#include <algorithm>

namespace game {

template <class Views> bool BoardGameScene<Views>::isShapeMatch() {
    input.matchedCells.clear();
    Piece* piece = input.draggedPiece.get();
    if (!piece || piece->getChildrenCount() == 0) {
        return false;
    }
    // The piece's cells stand in catalogue order, so its first child is the anchor.
    std::vector<Cell*> cells;
    for (const eng::RefPtr<eng::Node>& child : piece->getChildren()) {
        if (auto* cell = dynamic_cast<Cell*>(child.get())) {
            cells.push_back(cell);
        }
    }
    const std::vector<hexPosition> shapeCells = piece->getSpritePositions();
    if (cells.size() != shapeCells.size() || cells.empty()) {
        return false;
    }
    Cell* anchor = cells.front();
    const eng::Vec2 world = anchor->convertToWorldSpace(anchor->getAnchorPointInPoints());
    const eng::Vec2 onBoard = view.boardCellLayer->convertToNodeSpace(world);

    std::vector<hexPosition> targets;
    std::optional<std::span<const hexPosition>> guideTargets;
    if (state.guideRunning) {
        for (const eng::RefPtr<Bg>& bg : guide.targetCells) {
            targets.push_back({bg->getRow(), bg->getCol()});
        }
        guideTargets = std::span<const hexPosition>(targets);
    }
    const Placement placement = findPlacement(readBoard(), rules, shapeCells,
                                              BoardPoint{onBoard.x, onBoard.y}, guideTargets);
    if (!placement.isComplete()) {
        for (Cell* cell : cells) {
            cell->setMatchRow(-1);
            cell->setMatchCol(-1);
        }
        return false;
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        cells[i]->setMatchRow(placement.cells[i].row);
        cells[i]->setMatchCol(placement.cells[i].col);
        if (Bg* bg = findBackground(placement.cells[i])) {
            input.matchedCells.push_back(bg);
        }
    }
    return placement.isAccepted;
}

template <class Views> bool BoardGameScene<Views>::isLineFilled(const BoardLine& line) {
    return game::isLineFilled(readBoard(), line);
}

template <class Views> void BoardGameScene<Views>::checkMatchLine(std::vector<hexPosition> placed) {
    solutionCheckForShapes();

    const ClearPlan plan = planClear(readBoard(), placed);
    if (plan.isEmpty()) {
        // The drop may have promised a clear that the board no longer completes (a cell of an
        // earlier clear it relied on has gone since): the stored score drops those points.
        saveBoardInfoToDisk();
        saveSettledScore();
        checkGameOver();
        return;
    }
    for (const hexPosition& start : plan.crushStarts) {
        if (Cell* cell = findBoardCell(start)) {
            cell->setCrushStart();
        }
    }
    for (const ClearingCell& clearing : plan.cells) {
        if (Cell* cell = findBoardCell(clearing.cell)) {
            for (int d : clearing.distances) {
                cell->addDistanceToShape(d);
            }
        }
    }
    // The record leaves out every cell that is being cleared and the score counts every burst
    // to come, so the store already holds the game as it will be once the clear is over.
    const ClearTimeline timeline = scheduleClear(plan, rules, getBoardChildOrder());
    state.pendingPoints = counters::saturatingAdd(state.pendingPoints, timeline.totalPoints);
    saveBoardInfoToDisk();
    saveSettledScore();

    const int lines = timeline.lineCount;
    for (const Removal& removal : timeline.removals) {
        eng::RefPtr<Cell> cell = findBoardCell(removal.cell);
        if (!cell) {
            continue;
        }
        const float flash = cell->setHighlightForCrush();
        const eng::Vec2 position = cell->getPosition();
        // Only this clear's distances: a cell an earlier clear still holds keeps that clear's
        // bursts, already scheduled, and would otherwise burst (and score) for them twice.
        const std::vector<int>* distances = plan.findDistances(removal.cell);
        for (int d : distances ? *distances : std::vector<int>{}) {
            doCrushEffectAt(position, cell->getColorType(), d, flash, lines);
        }
        cell->stopAllActions();
        Cell* target = cell.get();
        cell->runAction(
            eng::Sequence::create(eng::DelayTime::create(static_cast<float>(removal.delay)),
                                  eng::CallFunc::create([this, target] {
                                      eng::RefPtr<Cell> keep = target;
                                      target->removeFromParentAndCleanup(true);
                                      removeHex(target);
                                  })));
    }

    SoundUtils::playPop(drawPopVariant());
    if (timeline.hasBonus()) {
        runAction(
            eng::Sequence::create(eng::DelayTime::create(static_cast<float>(timeline.maxDelay)),
                                  eng::CallFunc::create([this, lines] { playSoundBonus(lines); })));
    }
    if (state.guideRunning) {
        onGuideStepComplete(static_cast<float>(timeline.followUpDelay));
        return;
    }
    scheduleGameOverCheck(timeline.followUpDelay);
}

template <class Views> void BoardGameScene<Views>::scheduleGameOverCheck(double delay) {
    eng::RefPtr<eng::Sequence> check =
        eng::Sequence::create(eng::DelayTime::create(static_cast<float>(delay)),
                              eng::CallFunc::create([this] { checkGameOver(); }));
    check->setTag(kGameOverCheckActionTag);
    runAction(check);
}

template <class Views> void BoardGameScene<Views>::addScore(int points) {
    state.score = counters::saturatingAdd(state.score, points);
    // The tutorial's points count on screen only.
    if (!state.guideRunning) {
        UserData* data = UserData::sharedUserData();
        if (data->getBestScore(rules.gameName) < state.score) {
            data->setBestScore(rules.gameName, state.score);
            state.setNewBest = true;
        }
        saveSettledScore();
    }
    updateLabels();
}

template <class Views> bool BoardGameScene<Views>::solutionCheckForShapes() {
    const TrayFit fit = checkTrayFits(readBoard(), *rules.catalogue, readTray());
    for (int slot = 0; slot < kTraySlots; ++slot) {
        if (Piece* piece = findTrayPiece(slot)) {
            piece->setEnable(fit.enabled[slot]);
        }
    }
    return fit.anyFits;
}

template <class Views>
void BoardGameScene<Views>::bringInTrayPieces(const std::vector<SlotDraw>& draws) {
    // The pieces are made from the draws, never drawn again, so that the sequence of trays is a
    // function of the seed and of the moves alone.
    for (const SlotDraw& draw : draws) {
        eng::RefPtr<Piece> piece = Piece::createShape(draw.piece.shapeType, draw.piece.colorType);
        if (!piece) {
            continue;
        }
        piece->setPositionIndex(draw.slot);
        piece->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        const eng::Vec2 centre = getShapePositionByIndex(draw.slot);
        piece->setPosition(centre.x, centre.y - kRefillEntranceDrop);
        piece->setOpacity(0);
        piece->runAction(eng::Spawn::create(
            eng::FadeIn::create(static_cast<float>(kRefillEntranceSeconds)),
            eng::MoveTo::create(static_cast<float>(kRefillEntranceSeconds), centre)));
        view.trayLayer->addChild(piece, kPieceZ, draw.slot);
    }
}

template <class Views>
void BoardGameScene<Views>::addTrayPiece(int shapeType, int colorType, int slot) {
    eng::RefPtr<Piece> piece = Piece::createShape(shapeType, colorType);
    if (!piece) {
        return;
    }
    piece->setPositionIndex(slot);
    piece->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    piece->setPosition(getShapePositionByIndex(slot));
    view.trayLayer->addChild(piece, kPieceZ, slot);
}

template <class Views> void BoardGameScene<Views>::removeAllTrayPieces() {
    const std::vector<eng::RefPtr<eng::Node>> children = view.trayLayer->getChildren();
    for (const eng::RefPtr<eng::Node>& child : children) {
        // A piece that leaves the tray can no longer be dropped: a reward that arrives while a
        // piece is held must not let the held piece's cells reach the board afterwards.
        if (child.get() == input.draggedPiece.get()) {
            unHighlightAllGrids();
            input.draggedPiece = nullptr;
            clearMatchedCells();
        }
        child->removeFromParentAndCleanup(true);
    }
}

template <class Views> void BoardGameScene<Views>::fillShapes() {
    const std::vector<SlotDraw> draws = drawRefill(rules, readTray());
    bringInTrayPieces(draws);
    if (!draws.empty() && state.placedSinceStart) {
        saveShapeInfoToDisk();
    }
}

template <class Views> void BoardGameScene<Views>::checkGameOver() {
    // A clear still running decides later, when its own check fires. A drop during that clear
    // cancels its check, and when the drop itself clears nothing its immediate check lands
    // here: without a check of its own the game could never end, so one is scheduled.
    if (isClearRunning()) {
        if (!getActionByTag(kGameOverCheckActionTag)) {
            scheduleGameOverCheck(rules.gameOverCheckDelay);
        }
        return;
    }
    // A later drop whose clear step is still to come decides instead: its clear may make room,
    // and its step checks again (at once, or after its clear).
    if (!state.comingClears.empty()) {
        return;
    }
    // Nothing is decided under the pause menu; resuming decides.
    if (flow.paused) {
        flow.decisionWaitsForResume = true;
        return;
    }
    TrayFit fit;
    fit.anyFits = solutionCheckForShapes();
    if (decideGameOver(false, fit) == GameOverDecision::GameGoesOn) {
        // A piece still in hand keeps the tray closed until it is dropped or returned (which
        // opens it): a second pick would leave the first piece lifted out of its slot.
        input.userOpEnabled = !input.draggedPiece;
        return;
    }
    input.userOpEnabled = false;
    if (input.draggedPiece) {
        unHighlightAllGrids();
        returnDraggedPiece();
    }
    // The stuck game stays stored until the game-over dialog opens: a program ended during the
    // banner, the offer or the video comes back to this step, with its revive still to be had.
    eng::Action* step = runAction(
        eng::Sequence::create(eng::DelayTime::create(static_cast<float>(rules.noMoveDialogDelay)),
                              eng::CallFunc::create([this] { showNoMove(); })));
    step->setTag(kNoMoveStepActionTag);
}

template <class Views> void BoardGameScene<Views>::refreshShapesToRandom() {
    removeAllTrayPieces();
    bringInTrayPieces(drawRandomRefresh(rules, readBoard()));
    solutionCheckForShapes();
    saveShapeInfoToDisk();
}

template <class Views> void BoardGameScene<Views>::refreshShapesToSingle() {
    SoundUtils::playExtraMove();
    removeAllTrayPieces();
    bringInTrayPieces(drawSingleRefresh(rules));
    saveShapeInfoToDisk();
}

template <class Views>
bool BoardGameScene<Views>::isSameList(const std::vector<eng::RefPtr<Bg>>& a,
                                       const std::vector<eng::RefPtr<Bg>>& b) {
    auto cellsOf = [](const std::vector<eng::RefPtr<Bg>>& list) {
        std::vector<hexPosition> cells;
        for (const eng::RefPtr<Bg>& bg : list) {
            cells.push_back({bg->getRow(), bg->getCol()});
        }
        return cells;
    };
    const std::vector<hexPosition> ca = cellsOf(a);
    const std::vector<hexPosition> cb = cellsOf(b);
    return isSameCellList(ca, cb);
}

#define TILMORAN_INSTANTIATE(V)                                                                    \
    template bool BoardGameScene<V>::isShapeMatch();                                               \
    template bool BoardGameScene<V>::isLineFilled(const BoardLine&);                               \
    template void BoardGameScene<V>::checkMatchLine(std::vector<hexPosition>);                     \
    template void BoardGameScene<V>::addScore(int);                                                \
    template bool BoardGameScene<V>::solutionCheckForShapes();                                     \
    template void BoardGameScene<V>::bringInTrayPieces(const std::vector<SlotDraw>&);              \
    template void BoardGameScene<V>::addTrayPiece(int, int, int);                                  \
    template void BoardGameScene<V>::removeAllTrayPieces();                                        \
    template void BoardGameScene<V>::fillShapes();                                                 \
    template void BoardGameScene<V>::checkGameOver();                                              \
    template void BoardGameScene<V>::refreshShapesToRandom();                                      \
    template void BoardGameScene<V>::refreshShapesToSingle();                                      \
    template bool BoardGameScene<V>::isSameList(const std::vector<eng::RefPtr<V::Bg>>&,            \
                                                const std::vector<eng::RefPtr<V::Bg>>&);
TILMORAN_INSTANTIATE(SquareViews)
TILMORAN_INSTANTIATE(HexViews)
#undef TILMORAN_INSTANTIATE

} // namespace game
