// The square and hex screen tables.
#include "game/scene/BoardSceneLayout.h"

namespace game {
namespace {

// Fills one table per board with the tags, z-orders and switches that differ between the screens,
// then hands each out as a shared constant. Both builders set every field, so neither board leans
// on the struct's defaults.
SceneLayout makeSquareLayout() {
    SceneLayout layout;
    layout.scoreLabelTag = 30001;
    layout.bestLabelTag = 30002;
    layout.trayLayerTag = 10004;
    // One above the button menu (700) and one below the guide layer (702).
    layout.trayLayerZ = 701;
    layout.trayBackdrop = TrayBackdrop::Plates;
    layout.labelPlate = LabelPlateRule::AboveTray;
    layout.guideLayerTag = 10005;
    layout.guideLayerZ = 702;
    layout.guidePanelTag = 30004;
    layout.handTag = 30003;
    layout.pauseDialogZ = 702;
    layout.clicksAfterPauseDialog = false;
    layout.gameOverDialogZ = 702;
    layout.gameOverDialogTag = 50003;
    layout.showsInterstitialAtGameOver = false;
    layout.playsGameStartSound = true;
    layout.preparesInterstitialOnlyWhenDue = false;
    layout.burstLabelEndScale = 2.0f;
    return layout;
}

SceneLayout makeHexLayout() {
    SceneLayout layout;
    layout.scoreLabelTag = 20001;
    layout.bestLabelTag = 20002;
    layout.trayLayerTag = 10005;
    // Above the shared effects layer (203) but far below the button menu (700).
    layout.trayLayerZ = 205;
    layout.trayBackdrop = TrayBackdrop::Band;
    layout.labelPlate = LabelPlateRule::AboveMiddle;
    layout.guideLayerTag = 10006;
    layout.guideLayerZ = 701;
    // This tag and the hand's equal kLabelPlateTag and kRefreshLabelTag, so look both up inside
    // the guide layer.
    layout.guidePanelTag = 20004;
    layout.handTag = 20003;
    layout.pauseDialogZ = 701;
    layout.clicksAfterPauseDialog = true;
    layout.gameOverDialogZ = 701;
    layout.gameOverDialogTag = -1;
    layout.showsInterstitialAtGameOver = true;
    layout.playsGameStartSound = false;
    layout.preparesInterstitialOnlyWhenDue = true;
    layout.burstLabelEndScale = 1.0f;
    return layout;
}

} // namespace

// Built on the first call and kept until the program ends, because BoardGameScene stores a
// reference to its layout, not a copy.
const SceneLayout& getSquareSceneLayout() {
    static const SceneLayout layout = makeSquareLayout();
    return layout;
}

const SceneLayout& getHexSceneLayout() {
    static const SceneLayout layout = makeHexLayout();
    return layout;
}

} // namespace game
