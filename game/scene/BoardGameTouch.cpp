// Picking a tray piece up, dragging it with the landing cells shining, dropping or returning it.
#include "game/scene/BoardGameScene.h"

#include "rules/LineClear.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/touch/Touch.h"
#include "services/SoundUtils.h"

namespace game {

template <class Views> bool BoardGameScene<Views>::onTouchBegan(eng::Touch* touch, eng::Event*) {
    // The touch is always claimed, so a refused pick still keeps the touch from anything below.
    if (!input.userOpEnabled) {
        return true;
    }
    clearMatchedCells();
    const eng::Vec2 p = touch->getLocation();

    // Copy: nothing is added or removed here, but the piece's own actions may be.
    const std::vector<eng::RefPtr<eng::Node>> children = view.trayLayer->getChildren();
    for (const eng::RefPtr<eng::Node>& child : children) {
        auto* piece = dynamic_cast<Piece*>(child.get());
        // A piece still fading in after a refill cannot be picked.
        if (!piece || piece->getOpacity() != 255 || !getRectOfShape(piece).containsPoint(p)) {
            continue;
        }
        if (state.guideRunning && piece->getPositionIndex() != guide.info.traySlot) {
            return true;
        }
        input.userOpEnabled = false;
        input.draggedPiece = piece;
        input.dragAnchor = eng::Vec2(p.x, piece->getPositionY());
        piece->stopAllActions();
        piece->onSelect(p.y);
        piece->runAction(eng::MoveTo::create(kPieceMoveSeconds, input.dragAnchor));
        SoundUtils::playPop();
        return true;
    }
    return true;
}

template <class Views> void BoardGameScene<Views>::onTouchMoved(eng::Touch* touch, eng::Event*) {
    Piece* piece = input.draggedPiece.get();
    if (!piece) {
        return;
    }
    piece->setPosition(input.dragAnchor + (touch->getLocation() - touch->getStartLocation()));
    if (isShapeMatch()) {
        highlightGridsForCurrentShape();
    } else {
        unHighlightAllGrids();
    }
}

template <class Views> void BoardGameScene<Views>::onTouchEnded(eng::Touch*, eng::Event*) {
    if (!input.draggedPiece) {
        return;
    }
    unHighlightAllGrids();
    if (isShapeMatch()) {
        dropDraggedPiece();
    } else {
        returnDraggedPiece();
        input.userOpEnabled = true;
    }
}

template <class Views> void BoardGameScene<Views>::onTouchCancelled(eng::Touch*, eng::Event*) {
    if (!input.draggedPiece) {
        return;
    }
    unHighlightAllGrids();
    returnDraggedPiece();
    input.userOpEnabled = true;
}

template <class Views> void BoardGameScene<Views>::dropDraggedPiece() {
    eng::RefPtr<Piece> piece = std::move(input.draggedPiece);
    state.placedSinceStart = true;
    // A new drop cancels the game-over check an earlier clear left pending; the new clear
    // checks again.
    stopActionByTag(kGameOverCheckActionTag);

    const std::vector<eng::RefPtr<eng::Node>> cells = piece->getChildren();
    for (const eng::RefPtr<eng::Node>& child : cells) {
        auto* cell = dynamic_cast<Cell*>(child.get());
        if (!cell) {
            continue;
        }
        const eng::Vec2 world = piece->convertToWorldSpace(cell->getPosition());
        const eng::Vec2 onBoard = view.boardPieceLayer->convertToNodeSpace(world);
        eng::RefPtr<Cell> keep = cell;
        cell->removeFromParentAndCleanup(true);
        cell->setPosition(onBoard);
        view.boardPieceLayer->addChild(cell, kPieceZ,
                                       getTagFor(cell->getMatchRow(), cell->getMatchCol()));
        cell->setNormal();
        const BoardPoint target =
            rules.geometry->getCellCentre(cell->getMatchRow(), cell->getMatchCol());
        cell->runAction(eng::Spawn::create(
            eng::ScaleTo::create(kPieceMoveSeconds, 1.0f),
            eng::MoveTo::create(kPieceMoveSeconds, eng::Vec2(target.x, target.y))));
    }
    SoundUtils::playPut();
    piece->stopAllActions();
    piece->removeFromParentAndCleanup(true);

    std::vector<hexPosition> placed;
    for (const eng::RefPtr<Bg>& bg : input.matchedCells) {
        placed.push_back({bg->getRow(), bg->getCol()});
    }
    // The clear starts only a moment later; a program ended before it resumes the board and the
    // score as that clear will leave them, with the piece on the board.
    // Saves made meanwhile (the bursts and removals of an earlier clear) keep to that too.
    const ClearPlan coming = planClear(readBoard(), placed);
    typename RulesState::ComingClear comingClear;
    for (const ClearingCell& clearing : coming.cells) {
        comingClear.cells.push_back(clearing.cell);
    }
    comingClear.points = scheduleClear(coming, rules).totalPoints;
    state.comingClears.push_back(std::move(comingClear));
    saveBoardInfoToDisk();
    saveSettledScore();
    saveShapeInfoToDisk();
    fillShapes();

    // Every drop waits as long for its clear step, so the steps run in the order of the drops.
    runAction(
        eng::Sequence::create(eng::DelayTime::create(static_cast<float>(rules.matchLineDelay)),
                              eng::CallFunc::create([this, placed] {
                                  if (!state.comingClears.empty()) {
                                      state.comingClears.pop_front();
                                  }
                                  checkMatchLine(placed);
                              })));
    input.userOpEnabled = true;
}

template <class Views> void BoardGameScene<Views>::returnDraggedPiece() {
    eng::RefPtr<Piece> piece = std::move(input.draggedPiece);
    piece->stopAllActions();
    piece->onUnSelect();
    piece->runAction(eng::MoveTo::create(kPieceMoveSeconds, getShapePosition(piece)));
    clearMatchedCells();
}

template <class Views> void BoardGameScene<Views>::clearMatchedCells() {
    input.matchedCells.clear();
}

template <class Views> void BoardGameScene<Views>::highlightGridsForCurrentShape() {
    // While the tutorial runs the board shows the step's own targets instead.
    if (state.guideRunning) {
        return;
    }
    std::vector<hexPosition> covered;
    covered.reserve(input.matchedCells.size());
    for (const eng::RefPtr<Bg>& m : input.matchedCells) {
        covered.push_back({m->getRow(), m->getCol()});
    }
    updateLineGlow(covered);
    for (const eng::RefPtr<eng::Node>& child : view.boardCellLayer->getChildren()) {
        auto* bg = dynamic_cast<Bg*>(child.get());
        if (!bg) {
            continue;
        }
        bool matched = false;
        for (const eng::RefPtr<Bg>& m : input.matchedCells) {
            matched = matched || (m->getRow() == bg->getRow() && m->getCol() == bg->getCol());
        }
        if (matched) {
            bg->shineForMatch();
        } else {
            bg->stopShine();
        }
    }
}

template <class Views> void BoardGameScene<Views>::unHighlightAllGrids() {
    if (state.guideRunning) {
        return;
    }
    updateLineGlow({});
    for (const eng::RefPtr<eng::Node>& child : view.boardCellLayer->getChildren()) {
        if (auto* bg = dynamic_cast<Bg*>(child.get())) {
            bg->stopShine();
        }
    }
}

template <class Views>
void BoardGameScene<Views>::updateLineGlow(const std::vector<hexPosition>& covered) {
    if (covered == input.glowFor) {
        return;
    }
    setLineGlow(false);
    input.glowFor = covered;
    input.lineGlow =
        covered.empty() ? std::vector<hexPosition>{} : findCellsClearedByDrop(readBoard(), covered);
    setLineGlow(true);
}

// The occupied cells of the glowing lines light up as they do when a clear flashes them; the
// covered ones already shine as the piece's landing place. Cells of a clear under way keep its
// flash.
template <class Views> void BoardGameScene<Views>::setLineGlow(bool lit) {
    for (const hexPosition& cell : input.lineGlow) {
        Cell* view = findBoardCell(cell);
        if (!view || view->shouldCrush()) {
            continue;
        }
        if (lit) {
            view->setHighlight();
        } else {
            view->setNormal();
        }
    }
}

#define TILMORAN_INSTANTIATE(V)                                                                    \
    template bool BoardGameScene<V>::onTouchBegan(eng::Touch*, eng::Event*);                       \
    template void BoardGameScene<V>::onTouchMoved(eng::Touch*, eng::Event*);                       \
    template void BoardGameScene<V>::onTouchEnded(eng::Touch*, eng::Event*);                       \
    template void BoardGameScene<V>::onTouchCancelled(eng::Touch*, eng::Event*);                   \
    template void BoardGameScene<V>::dropDraggedPiece();                                           \
    template void BoardGameScene<V>::returnDraggedPiece();                                         \
    template void BoardGameScene<V>::clearMatchedCells();                                          \
    template void BoardGameScene<V>::updateLineGlow(const std::vector<hexPosition>&);              \
    template void BoardGameScene<V>::setLineGlow(bool);                                            \
    template void BoardGameScene<V>::highlightGridsForCurrentShape();                              \
    template void BoardGameScene<V>::unHighlightAllGrids();
TILMORAN_INSTANTIATE(SquareViews)
TILMORAN_INSTANTIATE(HexViews)
#undef TILMORAN_INSTANTIATE

} // namespace game
