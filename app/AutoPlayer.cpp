// The automatic player's frame-by-frame course through menu, play scenes and dialogs.
#include "app/AutoPlayer.h"

#include "app/AutoPlayMoves.h"
#include "app/PlaySceneProbe.h"
#include "app/SceneManager.h"
#include "data/UserData.h"
#include "dialogs/LevelCompleteDialog.h"
#include "dialogs/ModalDialog.h"
#include "dialogs/NoMoveDialog.h"
#include "dialogs/WatchVideoDialog.h"
#include "engine/director/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/touch/EventDispatcher.h"
#include "game/scene/BoardSceneLayout.h"

#include <cstdio>
#include <vector>

namespace autoplay {
namespace {

constexpr int kMenuLayerTag = 1;
constexpr int kMainMenuTag = 20001;

// The lift slides the piece to the finger; the drag must start from where it ends up.
constexpr double kLiftSeconds = game::kPieceMoveSeconds + 0.05;

// A pace a person can follow: a look at the tray, a visible lift and slide, time to read.
struct Pace {
    double beforeMove;
    int dragSteps;
    double dragStep;
    double afterMove;
    double readDialog;
    double holdTap;
    double afterTap;
};
constexpr Pace kWatchable{0.35, 12, 0.03, 0.25, 1.0, 0.1, 0.6};
constexpr Pace kQuick{0, 2, 0, 0, 0, 0, 0};

// How long a finished game may show nothing before the player leaves it by the back action.
constexpr double kNoDialogGrace = 2.0;

eng::Vec2 worldCentre(const eng::Node* node) {
    return node->convertToWorldSpace(node->getAnchorPointInPoints());
}

std::vector<eng::MenuItem*> getShownItems(eng::Menu* menu) {
    std::vector<eng::MenuItem*> items;
    for (const eng::RefPtr<eng::Node>& child : menu->getChildren()) {
        auto* item = dynamic_cast<eng::MenuItem*>(child.get());
        if (item && item->isVisible() && item->isEnabled()) {
            items.push_back(item);
        }
    }
    return items;
}

void dispatchTouch(TouchPhase phase, const eng::Vec2& design) {
    eng::Director* director = eng::Director::getInstance();
    const eng::Vec2 view = director->convertToUI(design);
    eng::EventDispatcher* events = director->getEventDispatcher();
    switch (phase) {
    case TouchPhase::Down:
        events->dispatchTouchBegan(AutoPlayer::kTouchId, view);
        break;
    case TouchPhase::Move:
        events->dispatchTouchMoved(AutoPlayer::kTouchId, view);
        break;
    case TouchPhase::Up:
        events->dispatchTouchEnded(AutoPlayer::kTouchId, view);
        break;
    }
}

void goHome() {
    if (PlayScene::find()) {
        SceneManager::showIndex();
    }
}

} // namespace

AutoPlayer::AutoPlayer(const AutoPlaySettings& settings, AutoPlayControls controls)
    : settings(settings), controls(std::move(controls)) {
    if (!this->controls.touch) {
        this->controls.touch = dispatchTouch;
    }
    if (!this->controls.back) {
        this->controls.back = goHome;
    }
}

void AutoPlayer::update(double dt) {
    if (!playing) {
        return;
    }
    eng::Director* director = eng::Director::getInstance();
    // In the background nothing runs, so there is nothing to wait for either; the system
    // cancels a touch that is down.
    if (!director->isAnimating()) {
        fingerLost = fingerLost || fingerDown;
        fingerDown = false;
        return;
    }
    if (fingerLost) {
        fingerLost = false;
        const std::optional<PlayScene> scene = PlayScene::find();
        step = Step::Look;
        if (scene && scene->isDragging()) {
            // A piece left in the air goes back with the next tap's release.
            tap(slotCentre);
        }
        return;
    }
    lastDt = dt;
    playedFor += dt;
    timer -= dt;
    if (timer > 1e-9) {
        return;
    }
    timer = 0;
    const Pace& pace = settings.quick ? kQuick : kWatchable;
    switch (step) {
    case Step::Look:
        look();
        return;
    case Step::TapUp:
        send(TouchPhase::Up, finger);
        step = Step::Look;
        wait(pace.afterTap);
        return;
    case Step::Lifting: {
        const std::optional<PlayScene> scene = PlayScene::find();
        const std::optional<eng::Vec2> anchor =
            scene ? scene->getDraggedAnchorWorld() : std::nullopt;
        if (!scene || !scene->isDragging() || !anchor) {
            // The scene did not take the piece: let go where the finger is.
            send(TouchPhase::Up, finger);
            step = Step::Look;
            wait(pace.afterMove);
            return;
        }
        dragFrom = finger;
        dragTo = finger + (scene->getCellWorldCentre({target.row, target.col}) - *anchor);
        dragStep = 0;
        step = Step::Dragging;
        [[fallthrough]];
    }
    case Step::Dragging:
        ++dragStep;
        finger = dragFrom + (dragTo - dragFrom) * (float(dragStep) / float(pace.dragSteps));
        send(TouchPhase::Move, finger);
        if (dragStep >= pace.dragSteps) {
            step = Step::Release;
        }
        wait(pace.dragStep);
        return;
    case Step::Release:
        send(TouchPhase::Up, finger);
        ++movesPlayed;
        step = Step::Look;
        wait(pace.afterMove);
        if (settings.moveLimit > 0 && movesPlayed >= settings.moveLimit) {
            playing = false;
            say("played " + std::to_string(movesPlayed) + " moves");
        }
        return;
    }
}

void AutoPlayer::stop() {
    if (!playing) {
        return;
    }
    playing = false;
    if (fingerDown) {
        // Off the button it pressed, or back over the slot its piece came from: the release
        // then neither presses the button nor drops the piece.
        const eng::Vec2 away = step == Step::TapUp ? eng::Vec2(-1000, -1000) : slotCentre;
        send(TouchPhase::Move, away);
        send(TouchPhase::Up, away);
    }
    step = Step::Look;
    say("control is back with the player");
}

void AutoPlayer::look() {
    eng::Director* director = eng::Director::getInstance();
    if (director->isInTransition()) {
        return;
    }
    const Pace& pace = settings.quick ? kQuick : kWatchable;
    eng::Scene* shown = getShownScene();
    if (!shown) {
        return;
    }
    eng::Node* layer = shown->getChildByTag(kMenuLayerTag);
    if (!layer) {
        return;
    }
    if (auto* menu = dynamic_cast<eng::Menu*>(layer->getChildByTag(kMainMenuTag))) {
        const std::vector<eng::MenuItem*> modes = getShownItems(menu);
        const std::size_t index = nextIsHex ? 1 : 0;
        if (index < modes.size()) {
            if (answeredDialog.get() != menu) {
                // A moment on the menu first, so a watcher sees where the game goes.
                answeredDialog = menu;
                wait(pace.readDialog);
                return;
            }
            answeredDialog = nullptr;
            tap(worldCentre(modes[index]));
        }
        return;
    }
    if (!PlayScene::of(layer)) {
        return;
    }
    if (endedLayer && endedLayer.get() != layer) {
        endedLayer = nullptr; // that scene is gone
    }
    noteGameOver(*PlayScene::of(layer));
    if (answerDialog(layer)) {
        overFor = 0;
        return;
    }
    playOrWait();
}

bool AutoPlayer::answerDialog(eng::Node* layer) {
    const Pace& pace = settings.quick ? kQuick : kWatchable;
    for (const eng::RefPtr<eng::Node>& child : layer->getChildren()) {
        auto* dialog = dynamic_cast<ModalDialog*>(child.get());
        if (!dialog) {
            continue; // a layer of the scene, or the toast, which goes by itself
        }
        const bool noMove = dynamic_cast<NoMoveDialog*>(dialog) != nullptr;
        const bool watchVideo = dynamic_cast<WatchVideoDialog*>(dialog) != nullptr;
        const bool gameOver = dynamic_cast<LevelCompleteDialog*>(dialog) != nullptr;
        eng::Menu* menu = dialog->getMenu();
        if (!menu || !menu->isVisible()) {
            return true; // nothing to press: it leads on by itself (the no-move banner)
        }
        const std::vector<eng::MenuItem*> items = getShownItems(menu);
        if (items.empty()) {
            return true;
        }
        if (answeredDialog.get() != dialog) {
            // The first look: a moment to read it, and the button it will get.
            answeredDialog = dialog;
            answersToDialog = 0;
            dialogChoice = items.size() - 1; // a dialog's last button closes it
            if (noMove) {
                dialogChoice = 0; // the free revive
            } else if (gameOver) {
                // Restart, then home: rounds alternate between another game and the other mode.
                dialogChoice = restartNext ? 0 : 1;
                const std::optional<PlayScene> scene = PlayScene::of(layer);
                if (!restartNext && scene) {
                    nextIsHex = scene->isSquare();
                }
                say(std::string(restartNext ? "restart" : "home") + " from the game-over dialog");
                restartNext = !restartNext;
            }
            wait(pace.readDialog);
            return true;
        }
        // A press that did not close it (an interstitial took the tap) is made again.
        std::size_t choice = dialogChoice;
        if (watchVideo) {
            // The offer's buttons are watch, then close; a watch that did not take is closed.
            choice = settings.watchVideos && answersToDialog == 0 ? 0 : 1;
        }
        if (choice >= items.size()) {
            choice = items.size() - 1;
        }
        ++answersToDialog;
        tap(worldCentre(items[choice]));
        return true;
    }
    return false;
}

void AutoPlayer::noteGameOver(const PlayScene& scene) {
    const bool over = !scene.isUserOpEnabled() && !scene.isClearRunning() &&
                      !scene.hasPendingCheck() && !scene.isGuideRunning() &&
                      UserData::sharedUserData()->isGameOver(scene.getGameName());
    if (over && endedLayer.get() != scene.getLayer()) {
        endedLayer = scene.getLayer();
        overFor = 0;
        ++gamesOver;
        awaitingNewGame.insert(scene.getGameName());
        say(std::string(scene.getGameName()) + ": game over with " +
            std::to_string(scene.getScore()) + " points");
    }
}

void AutoPlayer::playOrWait() {
    const Pace& pace = settings.quick ? kQuick : kWatchable;
    const std::optional<PlayScene> scene = PlayScene::find();
    const bool guide = scene->isGuideRunning();
    const bool clearDone = (settings.quick && !guide) || !scene->isClearRunning();
    const std::string name = scene->getGameName();
    if (scene->isUserOpEnabled() && scene->isTraySettled() && clearDone &&
        (!guide || scene->isGuideStepShowing())) {
        if (scene->getLayer() == endedLayer.get()) {
            // The game it saw end goes on: a revive.
            endedLayer = nullptr;
            awaitingNewGame.erase(name);
            say(name + ": revived");
        } else if (awaitingNewGame.erase(name)) {
            say(name + ": a new game");
        }
        const game::BoardRules& rules = scene->getRules();
        std::optional<PlannedMove> move;
        if (guide) {
            const int guideStep = scene->getGuideStep();
            if (guideStep >= 0 && guideStep < int(rules.tutorial->steps.size())) {
                move = chooseGuideMove(scene->readBoard(), scene->readTray(), *rules.catalogue,
                                       rules.tutorial->steps[guideStep]);
            }
        } else {
            move = chooseMove(scene->readBoard(), scene->readTray(), *rules.catalogue);
        }
        if (!move) {
            return; // cells still bursting, or the check that ends the game is on its way
        }
        if (answeredDialog.get() != scene->getLayer()) {
            // The look at the tray before a move.
            answeredDialog = scene->getLayer();
            wait(pace.beforeMove);
            return;
        }
        answeredDialog = nullptr;
        target = {move->anchorCell.row, move->anchorCell.col};
        slotCentre = scene->getSlotCentre(move->slot);
        finger = slotCentre;
        send(TouchPhase::Down, finger);
        step = Step::Lifting;
        wait(kLiftSeconds);
        return;
    }
    if (endedLayer.get() != scene->getLayer()) {
        overFor = 0;
        return;
    }
    overFor += lastDt;
    if (overFor > scene->getRules().noMoveDialogDelay + kNoDialogGrace) {
        // The game shows no way on: leave it as a player would, by the back action, and from
        // the menu start this mode again or take the other, as the game-over dialog's restart
        // and home would.
        overFor = 0;
        nextIsHex = restartNext ? !scene->isSquare() : scene->isSquare();
        say(name + ": no game-over dialog; " +
            (restartNext ? "a new game from the menu" : "the other mode from the menu"));
        restartNext = !restartNext;
        controls.back();
        wait(pace.afterTap);
    }
}

void AutoPlayer::tap(const eng::Vec2& at) {
    const Pace& pace = settings.quick ? kQuick : kWatchable;
    finger = at;
    send(TouchPhase::Down, at);
    step = Step::TapUp;
    wait(pace.holdTap);
}

void AutoPlayer::send(TouchPhase phase, const eng::Vec2& at) {
    fingerDown = phase != TouchPhase::Up;
    controls.touch(phase, at);
}

void AutoPlayer::say(const std::string& line) const {
    if (controls.report) {
        char when[32];
        std::snprintf(when, sizeof when, "at %.1f s: ", playedFor);
        controls.report(when + line);
    }
}

} // namespace autoplay
