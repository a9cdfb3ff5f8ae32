// The header buttons, the dialogs a play scene opens, and the no-move, refresh, revive and
// reward flows.
#include "game/scene/BoardGameScene.h"

#include "data/UserData.h"
#include "dialogs/LevelCompleteDialog.h"
#include "dialogs/MessageDialog.h"
#include "dialogs/NoMoveDialog.h"
#include "dialogs/PauseDialog.h"
#include "dialogs/WatchVideoDialog.h"
#include "host/CommonAd.h"
#include "services/LanUtils.h"
#include "services/SoundUtils.h"

namespace game {

template <class Views> void BoardGameScene<Views>::onPause(eng::Ref*) {
    if (state.guideRunning || flow.paused) {
        return;
    }
    if (!layout.clicksAfterPauseDialog) {
        SoundUtils::playClick();
    }
    eng::RefPtr<PauseDialog> dialog = PauseDialog::create();
    addChild(dialog.get(), layout.pauseDialogZ);
    dialog->onShow(rules.gameName);
    flow.paused = true;
    if (layout.clicksAfterPauseDialog) {
        SoundUtils::playClick();
    }
}

template <class Views> void BoardGameScene<Views>::onPauseDialogClosed() {
    flow.paused = false;
    if (flow.decisionWaitsForResume) {
        flow.decisionWaitsForResume = false;
        checkGameOver();
    }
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

// A refresh or revive brings a stuck game back: everything is stored again from the scene.
template <class Views> void BoardGameScene<Views>::saveRevivedGame() {
    // A revive in the half second after the check found no move makes its no-move step moot.
    stopActionByTag(kNoMoveStepActionTag);
    saveRefreshTimeToDisk();
    saveBoardInfoToDisk();
    saveShapeInfoToDisk();
    saveSettledScore();
    UserData::sharedUserData()->setGameOver(rules.gameName, false);
}

template <class Views> void BoardGameScene<Views>::recordGameOver() {
    UserData* data = UserData::sharedUserData();
    data->clearBoardInfo(rules.gameName);
    data->clearShapeInfo(rules.gameName);
    data->saveCurrentScore(rules.gameName, 0);
    data->setGameOver(rules.gameName, true);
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
    // One video at a time: a second tap while the host's video is up asks for nothing.
    if (flow.videoShowing) {
        return;
    }
    flow.videoRequested = true;
    flow.videoShowing = true;
    CommonAd::showRewardedVideo();
}

template <class Views> void BoardGameScene<Views>::onRewardedVideoWatchedAndroid() {
    // Only the offer that asked for a video gets its reward, once: a reward arriving after the
    // offer was closed (the game is over), over the pause menu, or a second time for the same
    // video changes nothing.
    eng::Node* offer = getChildByTag(kWatchVideoDialogTag);
    if (!flow.videoRequested || !offer || flow.paused) {
        return;
    }
    flow.videoRequested = false;
    flow.videoShowing = false;
    onAdVideoWatched();
    state.refreshCount = std::max(0, state.refreshCount - 1);
    updateLabels();
    saveRevivedGame();
    offer->removeFromParentAndCleanup(true);
    input.userOpEnabled = true;
}

template <class Views> void BoardGameScene<Views>::onRewardedVideoClosed() {
    // The reward, if any, may still come after the video screen has gone; only asking for
    // another video is allowed again.
    flow.videoShowing = false;
}

template <class Views> void BoardGameScene<Views>::showNoMove() {
    // The player paused in the half second before the banner: the decision is taken again on
    // resume, so no dialog opens over the pause menu.
    if (flow.paused) {
        flow.decisionWaitsForResume = true;
        return;
    }
    // Without a refresh left or a video ready the dialog gets 0 and the game simply ends.
    const int offer =
        state.refreshCount > 0 && CommonAd::isRewardedVideoReady() ? state.refreshCount : 0;
    eng::RefPtr<NoMoveDialog> dialog = NoMoveDialog::create();
    addChild(dialog.get(), kDialogZ, kNoMoveDialogTag);
    dialog->onShow(rules.gameName, offer);
}

template <class Views> void BoardGameScene<Views>::showWatchDialog(bool revive, int refreshCount) {
    flow.videoRequested = false;
    flow.videoShowing = false;
    eng::RefPtr<WatchVideoDialog> dialog = WatchVideoDialog::create();
    addChild(dialog.get(), kDialogZ, kWatchVideoDialogTag);
    dialog->onShow(rules.gameName, revive, refreshCount);
}

template <class Views> void BoardGameScene<Views>::showGameOver() {
    // The stuck game stays stored through the no-move banner and the offer, so a program ended
    // then comes back to them; only now is the game over for good.
    flow.videoRequested = false;
    recordGameOver();
    SoundUtils::playGameOver();
    if (layout.showsInterstitialAtGameOver &&
        UserData::sharedUserData()->shouldShowInterstitial()) {
        CommonAd::showFullScreenAd();
    }
    eng::RefPtr<LevelCompleteDialog> dialog = LevelCompleteDialog::create();
    addChild(dialog.get(), layout.gameOverDialogZ, layout.gameOverDialogTag);
    dialog->onShow(rules.gameName, state.score, state.setNewBest);
}

template <class Views> void BoardGameScene<Views>::showMessage(const std::string& text) {
    // A message still showing gives way to the new one.
    if (eng::Node* previous = getChildByTag(kMessageDialogTag)) {
        previous->stopAllActions();
        previous->removeFromParentAndCleanup(true);
    }
    eng::RefPtr<MessageDialog> toast = MessageDialog::create();
    addChild(toast.get(), kMessageDialogZ, kMessageDialogTag);
    toast->onShow(text);
}

#define TILMORAN_INSTANTIATE(V)                                                                    \
    template void BoardGameScene<V>::onPause(eng::Ref*);                                           \
    template void BoardGameScene<V>::onPauseDialogClosed();                                        \
    template void BoardGameScene<V>::onClickRefreshBtn(eng::Ref*);                                 \
    template void BoardGameScene<V>::onRefreshNow(eng::Ref*);                                      \
    template void BoardGameScene<V>::saveRevivedGame();                                            \
    template void BoardGameScene<V>::recordGameOver();                                             \
    template void BoardGameScene<V>::onAdVideoWatched();                                           \
    template void BoardGameScene<V>::showRewardVideo();                                            \
    template void BoardGameScene<V>::onRewardedVideoWatchedAndroid();                              \
    template void BoardGameScene<V>::onRewardedVideoClosed();                                      \
    template void BoardGameScene<V>::showNoMove();                                                 \
    template void BoardGameScene<V>::showWatchDialog(bool, int);                                   \
    template void BoardGameScene<V>::showGameOver();                                               \
    template void BoardGameScene<V>::showMessage(const std::string&);
TILMORAN_INSTANTIATE(SquareViews)
TILMORAN_INSTANTIATE(HexViews)
#undef TILMORAN_INSTANTIATE

} // namespace game
