// The automatic player driven through the harness: the game's choice of move, dragged frame by
// frame.
#include "tests/support/AutoPlayer.h"

#include "data/UserData.h"
#include "dialogs/LevelCompleteDialog.h"
#include "dialogs/VoteDialog.h"
#include "engine/director/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "game/scene/BoardSceneLayout.h"
#include "game/views/BoardPiece.h"

#include <cmath>

namespace testsupport {
namespace {

constexpr int kPlayLayerTag = 1;
// The slide to the finger and the lift both take kPieceMoveSeconds; a few frames more settle it.
constexpr double kLiftSeconds = game::kPieceMoveSeconds + 0.05;

} // namespace

std::optional<PlayScene> PlayScene::find(const AppHarness& harness) {
    const std::optional<autoplay::PlayScene> scene =
        autoplay::PlayScene::of(harness.find({kPlayLayerTag}));
    if (!scene) {
        return std::nullopt;
    }
    return PlayScene(*scene);
}

// ---- AutoPlayer

AutoPlayer::AutoPlayer(AppHarness& harness, int moveSteps, Pace pace)
    : harness(harness), moveSteps(moveSteps < 1 ? 1 : moveSteps), pace(pace) {}

namespace {

// A rating prompt over a new game is closed, as a player who does not want to rate would.
bool closeRatingPrompt(AppHarness& harness, eng::Node* layer) {
    for (const eng::RefPtr<eng::Node>& child : layer->getChildren()) {
        auto* vote = dynamic_cast<VoteDialog*>(child.get());
        eng::Menu* menu = vote ? vote->getMenu() : nullptr;
        if (!menu || menu->getChildren().empty()) {
            continue;
        }
        harness.tap(AppHarness::worldCenter(menu->getChildren().back().get()));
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
        eng::Menu* menu = dialog ? dialog->getMenu() : nullptr;
        if (!menu || menu->getChildren().empty()) {
            continue;
        }
        // Restart is the menu's first item.
        harness.tap(AppHarness::worldCenter(menu->getChildren().front().get()));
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
