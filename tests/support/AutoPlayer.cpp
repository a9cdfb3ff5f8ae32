// The automatic player: its choice of move from the pure rules and its drag through touches.
#include "tests/support/AutoPlayer.h"

#include "data/UserData.h"
#include "dialogs/LevelCompleteDialog.h"
#include "dialogs/VoteDialog.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "game/scene/BoardSceneLayout.h"
#include "game/scene/Game1010.h"
#include "game/scene/GameHex.h"
#include "game/views/BoardPiece.h"
#include "rules/Fit.h"
#include "rules/LineClear.h"
#include "rules/Placement.h"

#include <cmath>

namespace testsupport {
namespace {

constexpr int kPlayLayerTag = 1;
// The slide to the finger and the lift both take kPieceMoveSeconds; a few frames more settle it.
constexpr double kLiftSeconds = game::kPieceMoveSeconds + 0.05;

std::vector<hexPosition> coverFrom(game::ShapeCells shape, hexPosition anchorCell) {
    std::vector<hexPosition> cells;
    const hexPosition anchor = shape.front();
    for (const hexPosition& offset : shape) {
        cells.push_back(
            {anchorCell.row + offset.row - anchor.row, anchorCell.col + offset.col - anchor.col});
    }
    return cells;
}

} // namespace

std::optional<PlannedMove> chooseMove(const game::Board& board, const game::Tray& tray,
                                      const game::ShapeCatalogue& catalogue) {
    for (int slot = 0; slot < game::kTraySlots; ++slot) {
        if (!tray[slot]) {
            continue;
        }
        const game::ShapeCells shape = catalogue.getCells(tray[slot]->shapeType);
        if (const std::optional<hexPosition> anchor = game::findFitAnchor(board, shape)) {
            return PlannedMove{slot, *tray[slot], *anchor, coverFrom(shape, *anchor)};
        }
    }
    return std::nullopt;
}

std::optional<PlannedMove> chooseGuideMove(const game::Board& board, const game::Tray& tray,
                                           const game::ShapeCatalogue& catalogue,
                                           const game::GuideStep& step) {
    if (step.traySlot < 0 || step.traySlot >= game::kTraySlots || !tray[step.traySlot]) {
        return std::nullopt;
    }
    const game::ShapeCells shape = catalogue.getCells(tray[step.traySlot]->shapeType);
    if (shape.empty()) {
        return std::nullopt;
    }
    // The anchor lands on one of the targets; the right one is where the rest covers the others.
    for (const hexPosition& target : step.targets) {
        std::vector<hexPosition> cells = coverFrom(shape, target);
        bool free = true;
        for (const hexPosition& cell : cells) {
            free = free && board.isEmpty(cell.row, cell.col);
        }
        if (free && game::isSameCellList(cells, step.targets)) {
            return PlannedMove{step.traySlot, *tray[step.traySlot], target, std::move(cells)};
        }
    }
    return std::nullopt;
}

ClearForecast forecastClear(const game::Board& board, const game::BoardRules& rules,
                            const PlannedMove& move) {
    game::Board after = board;
    for (const hexPosition& cell : move.cells) {
        after.place(cell.row, cell.col, move.piece.colorType);
    }
    const game::ClearTimeline timeline =
        game::scheduleClear(game::planClear(after, move.cells), rules);
    return {timeline.totalPoints, timeline.lineCount};
}

// ---- PlayScene

std::optional<PlayScene> PlayScene::find(const AppHarness& harness) {
    eng::Node* layer = harness.find({kPlayLayerTag});
    PlayScene scene;
    scene.square = dynamic_cast<Game1010*>(layer);
    scene.hex = scene.square ? nullptr : dynamic_cast<GameHex*>(layer);
    if (!scene.square && !scene.hex) {
        return std::nullopt;
    }
    return scene;
}

// Both scenes share one template, so every query is the same call on whichever is running.
#define TILMORAN_ON_SCENE(call) (square ? square->call : hex->call)

const game::BoardRules& PlayScene::getRules() const {
    return TILMORAN_ON_SCENE(getRules());
}
game::Board PlayScene::readBoard() const {
    return TILMORAN_ON_SCENE(readBoard());
}
game::Tray PlayScene::readTray() const {
    return TILMORAN_ON_SCENE(readTray());
}
int PlayScene::getScore() const {
    return TILMORAN_ON_SCENE(getScore());
}
bool PlayScene::isUserOpEnabled() const {
    return TILMORAN_ON_SCENE(isUserOpEnabled());
}
bool PlayScene::isGuideRunning() const {
    return TILMORAN_ON_SCENE(isGuideRunning());
}
int PlayScene::getGuideStep() const {
    return TILMORAN_ON_SCENE(getGuideStep());
}
bool PlayScene::isDragging() const {
    return square ? square->getDraggedPiece() != nullptr : hex->getDraggedPiece() != nullptr;
}
bool PlayScene::hasPendingCheck() const {
    return TILMORAN_ON_SCENE(getActionByTag(game::kGameOverCheckActionTag)) != nullptr;
}
eng::Vec2 PlayScene::getSlotCentre(int slot) const {
    return TILMORAN_ON_SCENE(getShapePositionByIndex(slot));
}
eng::Node* PlayScene::getLayer() const {
    return square ? static_cast<eng::Node*>(square) : static_cast<eng::Node*>(hex);
}

#undef TILMORAN_ON_SCENE

bool PlayScene::isClearRunning() const {
    eng::Node* layer = getLayer()->getChildByTag(game::kBoardPieceLayerTag);
    for (const eng::RefPtr<eng::Node>& child : layer->getChildren()) {
        auto* cell = dynamic_cast<BoardCellView*>(child.get());
        if (cell && cell->shouldCrush()) {
            return true;
        }
    }
    return false;
}

eng::Node* PlayScene::getTrayLayer() const {
    const int tag = square ? square->getLayout().trayLayerTag : hex->getLayout().trayLayerTag;
    return getLayer()->getChildByTag(tag);
}

bool PlayScene::isGuideStepShowing() const {
    const game::SceneLayout& layout = square ? square->getLayout() : hex->getLayout();
    eng::Node* guide = getLayer()->getChildByTag(layout.guideLayerTag);
    eng::Node* hand = guide ? guide->getChildByTag(layout.handTag) : nullptr;
    // The hand's loop runs from the moment a step starts until the step is done.
    return hand && hand->getNumberOfRunningActions() != 0;
}

bool PlayScene::isTraySettled() const {
    eng::Node* tray = getTrayLayer();
    for (const eng::RefPtr<eng::Node>& child : tray->getChildren()) {
        auto* piece = dynamic_cast<BoardPiece*>(child.get());
        if (piece && (piece->getOpacity() != 255 || piece->getNumberOfRunningActions() != 0)) {
            return false;
        }
    }
    return true;
}

eng::Vec2 PlayScene::getCellWorldCentre(hexPosition cell) const {
    const game::BoardPoint centre = getRules().geometry->getCellCentre(cell.row, cell.col);
    eng::Node* layer = getLayer()->getChildByTag(game::kBoardCellLayerTag);
    return layer->convertToWorldSpace(eng::Vec2(centre.x, centre.y));
}

std::optional<eng::Vec2> PlayScene::getDraggedAnchorWorld() const {
    BoardPiece* piece = square ? static_cast<BoardPiece*>(square->getDraggedPiece())
                               : static_cast<BoardPiece*>(hex->getDraggedPiece());
    if (!piece || piece->getCells().empty()) {
        return std::nullopt;
    }
    BoardCellView* anchor = piece->getCells().front();
    return anchor->convertToWorldSpace(anchor->getAnchorPointInPoints());
}

// ---- AutoPlayer

AutoPlayer::AutoPlayer(AppHarness& harness, int moveSteps, Pace pace)
    : harness(harness), moveSteps(moveSteps < 1 ? 1 : moveSteps), pace(pace) {}

namespace {

// The centre of a dialog's button on the screen, for a tap.
eng::Vec2 getButtonCentre(const eng::Node* button) {
    return button->convertToWorldSpace(button->getAnchorPointInPoints());
}

// A rating prompt over a new game is closed, as a player who does not want to rate would.
bool closeRatingPrompt(AppHarness& harness, eng::Node* layer) {
    for (const eng::RefPtr<eng::Node>& child : layer->getChildren()) {
        auto* vote = dynamic_cast<VoteDialog*>(child.get());
        eng::Node* menu = vote ? vote->getChildByTag(10002) : nullptr;
        if (!menu || menu->getChildren().empty()) {
            continue;
        }
        harness.tap(getButtonCentre(menu->getChildren().back().get()));
        return true;
    }
    return false;
}

} // namespace

bool AutoPlayer::restartFromGameOver() {
    const std::optional<PlayScene> scene = PlayScene::find(harness);
    if (!scene) {
        return false;
    }
    for (const eng::RefPtr<eng::Node>& child : scene->getLayer()->getChildren()) {
        auto* dialog = dynamic_cast<LevelCompleteDialog*>(child.get());
        eng::Node* content = dialog ? dialog->getChildByTag(10001) : nullptr;
        eng::Node* menu = content ? content->getChildByTag(10002) : nullptr;
        if (!menu || menu->getChildren().empty()) {
            continue;
        }
        // Restart is the menu's first item.
        harness.tap(getButtonCentre(menu->getChildren().front().get()));
        return true;
    }
    return false;
}

AutoPlayer::Outcome AutoPlayer::waitUntilReady(double maxSeconds) {
    const int frames = int(std::ceil(maxSeconds * 60));
    for (int i = 0; i <= frames; ++i) {
        const std::optional<PlayScene> scene = PlayScene::find(harness);
        if (scene && !eng::Director::getInstance()->isInTransition()) {
            if (closeRatingPrompt(harness, scene->getLayer())) {
                continue;
            }
            // The tutorial's steps follow its clears, so it is always played patiently.
            const bool clearDone =
                (pace == Pace::Hasty && !scene->isGuideRunning()) || !scene->isClearRunning();
            if (scene->isUserOpEnabled() && scene->isTraySettled() && clearDone &&
                (!scene->isGuideRunning() || scene->isGuideStepShowing())) {
                return Outcome::Placed;
            }
            // The end of a game: the no-move banner has led to the game-over dialog, which
            // recorded the end in the store.
            if (!scene->isUserOpEnabled() && !scene->isClearRunning() &&
                !scene->hasPendingCheck() && !scene->isGuideRunning() &&
                UserData::sharedUserData()->isGameOver(scene->getGameName())) {
                return Outcome::GameOver;
            }
        }
        harness.step();
    }
    return Outcome::NoScene;
}

std::optional<PlannedMove> AutoPlayer::planMove() const {
    const std::optional<PlayScene> scene = PlayScene::find(harness);
    if (!scene) {
        return std::nullopt;
    }
    const game::BoardRules& rules = scene->getRules();
    if (scene->isGuideRunning()) {
        const int step = scene->getGuideStep();
        if (step < 0 || step >= int(rules.tutorial->steps.size())) {
            return std::nullopt;
        }
        return chooseGuideMove(scene->readBoard(), scene->readTray(), *rules.catalogue,
                               rules.tutorial->steps[step]);
    }
    return chooseMove(scene->readBoard(), scene->readTray(), *rules.catalogue);
}

AutoPlayer::MoveReport AutoPlayer::playMove() {
    MoveReport report;
    report.outcome = waitUntilReady();
    if (report.outcome != Outcome::Placed) {
        return report;
    }
    std::optional<PlannedMove> move = planMove();
    if (!move && pace == Pace::Hasty) {
        // Nothing fits beside the cells still bursting; once they are gone something may, or
        // the check after the clear ends the game.
        waitForClear();
        report.outcome = waitUntilReady();
        if (report.outcome != Outcome::Placed) {
            return report;
        }
        move = planMove();
    }
    if (!move) {
        // Touches are taken but nothing fits: only a scene that missed its own game over
        // gets here, and the wait reports what it settles into.
        report.outcome = waitUntilReady(3.0);
        return report.outcome == Outcome::Placed ? MoveReport{Outcome::Refused, {}, 0, 0} : report;
    }
    return play(*move);
}

AutoPlayer::MoveReport AutoPlayer::play(const PlannedMove& move) {
    MoveReport report;
    report.move = move;
    const std::optional<PlayScene> scene = PlayScene::find(harness);
    if (!scene) {
        return report;
    }
    const ClearForecast forecast = forecastClear(scene->readBoard(), scene->getRules(), move);
    report.expectedPoints = forecast.points;
    report.expectedLines = forecast.lines;

    if (!pickUp(move.slot)) {
        report.outcome = Outcome::Refused;
        return report;
    }
    moveToward(move.anchorCell);
    eng::RefPtr<eng::Node> piece = scene->getTrayLayer()->getChildByTag(move.slot);
    const bool guideRunning = scene->isGuideRunning();
    release();
    // A drop takes the piece off the tray at once; a return leaves it there.
    if (!piece || piece->getParent() != nullptr) {
        report.outcome = Outcome::Refused;
        harness.advance(game::kPieceMoveSeconds);
        return report;
    }
    if (pace == Pace::Patient || guideRunning) {
        waitForClear();
    }
    report.outcome = Outcome::Placed;
    return report;
}

bool AutoPlayer::pickUp(int slot) {
    const std::optional<PlayScene> scene = PlayScene::find(harness);
    if (!scene) {
        return false;
    }
    touchAt = scene->getSlotCentre(slot);
    harness.touchDown(touchAt);
    harness.advance(kLiftSeconds);
    return scene->isDragging();
}

void AutoPlayer::moveToward(hexPosition cell, float fraction) {
    const std::optional<PlayScene> scene = PlayScene::find(harness);
    if (!scene) {
        return;
    }
    const std::optional<eng::Vec2> anchor = scene->getDraggedAnchorWorld();
    if (!anchor) {
        return;
    }
    const eng::Vec2 from = touchAt;
    const eng::Vec2 to = from + (scene->getCellWorldCentre(cell) - *anchor) * fraction;
    for (int i = 1; i <= moveSteps; ++i) {
        touchAt = from + (to - from) * (float(i) / float(moveSteps));
        harness.touchMove(touchAt);
        harness.step();
    }
}

void AutoPlayer::release() {
    harness.touchUp(touchAt);
    harness.step();
}

void AutoPlayer::waitForClear(double maxSeconds) {
    const std::optional<PlayScene> scene = PlayScene::find(harness);
    if (!scene) {
        return;
    }
    // The clear starts matchLineDelay after the drop; until then nothing shows it is coming.
    harness.advance(scene->getRules().matchLineDelay + AppHarness::FRAME);
    const int frames = int(std::ceil(maxSeconds * 60));
    for (int i = 0; i < frames; ++i) {
        const std::optional<PlayScene> now = PlayScene::find(harness);
        if (!now || (!now->isClearRunning() && !now->hasPendingCheck())) {
            return;
        }
        harness.step();
    }
}

const char* toString(AutoPlayer::Outcome outcome) {
    switch (outcome) {
    case AutoPlayer::Outcome::Placed:
        return "placed";
    case AutoPlayer::Outcome::GameOver:
        return "game over";
    case AutoPlayer::Outcome::Refused:
        return "refused";
    case AutoPlayer::Outcome::NoScene:
        return "no scene";
    }
    return "?";
}

} // namespace testsupport
