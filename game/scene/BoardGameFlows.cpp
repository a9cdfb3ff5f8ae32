// The header buttons and the no-move, refresh, revive and reward flows of a play scene.
#include "game/scene/BoardGameScene.h"

#include "data/UserData.h"
#include "host/CommonAd.h"
#include "services/LanUtils.h"
#include "services/SoundUtils.h"

namespace game {

// The dialogs (pause, no-move, watch-video, game-over, message, rating) come with their own
// work; until then each opener below keeps every other step of its flow (sounds, ads, saving)
// and opens nothing.

template <class Views> void BoardGameScene<Views>::onPause(eng::Ref*) {
    if (state.guideRunning) {
        return;
    }
    // The pause dialog (z layout.pauseDialogZ) arrives with the dialogs; the hex scene adds it
    // before its click, the square scene after.
    SoundUtils::playClick();
}

template <class Views> void BoardGameScene<Views>::onClickRefreshBtn(eng::Ref*) {
    if (getActionByTag(kGameOverCheckActionTag)) {
        return;
    }
    SoundUtils::playClick();
}

template <class Views> void BoardGameScene<Views>::onRefreshNow(eng::Ref*) {
    // A refresh is refused while a clear's game-over check is pending.
    if (getActionByTag(kGameOverCheckActionTag)) {
        return;
    }
    SoundUtils::playClick();
    if (state.refreshCount <= 0) {
        return;
    }
    --state.refreshCount;
    updateLabels();
    onAdVideoWatched();
    saveRevivedGame();
    input.userOpEnabled = true;
}

// A refresh or revive brings an ended game back: everything is stored again from the scene.
template <class Views> void BoardGameScene<Views>::saveRevivedGame() {
    saveRefreshTimeToDisk();
    saveBoardInfoToDisk();
    saveShapeInfoToDisk();
    saveSettledScore();
    UserData::sharedUserData()->setGameOver(rules.gameName, false);
}

template <class Views> void BoardGameScene<Views>::onAdVideoWatched() {
    SoundUtils::playUseItem();
    LanUtils* texts = LanUtils::getInstance();
    if (solutionCheckForShapes()) {
        refreshShapesToRandom();
        showMessage(texts->getLocalString("REFRESH_DONE"));
    } else {
        refreshShapesToSingle();
        showMessage(texts->getLocalString("REVIVE_DONE"));
    }
}

template <class Views> void BoardGameScene<Views>::showRewardVideo() {
    CommonAd::showRewardedVideo();
}

template <class Views> void BoardGameScene<Views>::onRewardedVideoWatchedAndroid() {
    onAdVideoWatched();
    state.refreshCount = std::max(0, state.refreshCount - 1);
    updateLabels();
    saveRevivedGame();
    if (eng::Node* dialog = getChildByTag(kWatchVideoDialogTag)) {
        dialog->removeFromParentAndCleanup(true);
    }
    input.userOpEnabled = true;
}

template <class Views> void BoardGameScene<Views>::showNoMove() {
    // Without a refresh left or a video ready the dialog gets 0 and the game simply ends.
    const int offer =
        state.refreshCount > 0 && CommonAd::isRewardedVideoReady() ? state.refreshCount : 0;
    (void)offer; // NoMoveDialog::onShow(game name, offer) at z 702, tag 50001
}

template <class Views> void BoardGameScene<Views>::showWatchDialog(bool, int) {
    // WatchVideoDialog at z 702, tag 50002, added before its onShow.
}

template <class Views> void BoardGameScene<Views>::showGameOver() {
    SoundUtils::playGameOver();
    if (layout.showsInterstitialAtGameOver &&
        UserData::sharedUserData()->shouldShowInterstitial()) {
        CommonAd::showFullScreenAd();
    }
    // LevelCompleteDialog::onShow(game name, score) at layout.gameOverDialogZ.
}

template <class Views> void BoardGameScene<Views>::showMessage(const std::string&) {
    // A message still showing gives way to the new one.
    if (eng::Node* previous = getChildByTag(kMessageDialogTag)) {
        previous->stopAllActions();
        previous->removeFromParentAndCleanup(true);
    }
    // MessageDialog::onShow(text) at z 710, tag 50005.
}

#define TILMORAN_INSTANTIATE(V)                                                                    \
    template void BoardGameScene<V>::onPause(eng::Ref*);                                           \
    template void BoardGameScene<V>::onClickRefreshBtn(eng::Ref*);                                 \
    template void BoardGameScene<V>::onRefreshNow(eng::Ref*);                                      \
    template void BoardGameScene<V>::onAdVideoWatched();                                           \
    template void BoardGameScene<V>::showRewardVideo();                                            \
    template void BoardGameScene<V>::onRewardedVideoWatchedAndroid();                              \
    template void BoardGameScene<V>::showNoMove();                                                 \
    template void BoardGameScene<V>::showWatchDialog(bool, int);                                   \
    template void BoardGameScene<V>::showGameOver();                                               \
    template void BoardGameScene<V>::showMessage(const std::string&);
TILMORAN_INSTANTIATE(SquareViews)
TILMORAN_INSTANTIATE(HexViews)
#undef TILMORAN_INSTANTIATE

} // namespace game
