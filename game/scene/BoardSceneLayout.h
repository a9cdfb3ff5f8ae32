// The few things the square and hex play screens lay out or sequence differently, as data.
#pragma once

namespace game {

// How the tray band under the board is drawn.
enum class TrayBackdrop {
    Plates, // square: one translucent "shape_bg.png" plate per slot
    Band,   // hex: one translucent strip across the screen
};

// Where the refresh label plate (and the refresh buttons beside it) sit vertically.
enum class LabelPlateRule {
    AboveTray,   // square: banner + 1.5 gaps + 402
    AboveMiddle, // hex: screen middle + 680
};

struct SceneLayout {
    // Header labels.
    int scoreLabelTag = 0;
    int bestLabelTag = 0;

    // The square tray passes over the header buttons (z above the menu); the hex tray passes
    // under them.
    int trayLayerTag = 0;
    int trayLayerZ = 0;
    TrayBackdrop trayBackdrop = TrayBackdrop::Plates;
    LabelPlateRule labelPlate = LabelPlateRule::AboveTray;

    // Tutorial nodes.
    int guideLayerTag = 0;
    int guideLayerZ = 0;
    int guidePanelTag = 0; // inside the guide layer
    int handTag = 0;       // inside the guide layer

    // Dialogs.
    int pauseDialogZ = 0;
    bool clicksAfterPauseDialog = false; // hex adds the dialog first, then clicks
    int gameOverDialogZ = 0;
    int gameOverDialogTag = -1; // -1: none
    bool showsInterstitialAtGameOver = false;

    // Game start.
    bool playsGameStartSound = false;
    // Square always prepares an interstitial when a game starts; hex only when one is due.
    bool preparesInterstitialOnlyWhenDue = false;

    // A burst's points label grows to this scale while it rises (1: it does not grow).
    float burstLabelEndScale = 1.0f;
};

const SceneLayout& getSquareSceneLayout();
const SceneLayout& getHexSceneLayout();

// Tags and z-orders both screens share.
inline constexpr int kGameLayerTag = 1; // the play layer under its scene
inline constexpr int kGameOverCheckActionTag = 1;
// The no-move step, half a second after the check that found no piece fitting.
inline constexpr int kNoMoveStepActionTag = 2;
inline constexpr int kBoardCellLayerTag = 10000;
inline constexpr int kBoardPieceLayerTag = 10001;
inline constexpr int kEffectsLayerTag = 10002;
inline constexpr int kBoardCellLayerZ = 201;
inline constexpr int kBoardPieceLayerZ = 202;
inline constexpr int kEffectsLayerZ = 203;
inline constexpr int kButtonMenuTag = 40001;
inline constexpr int kButtonMenuZ = 700;
inline constexpr int kRefreshButtonTag = 40004;
inline constexpr int kFreeRefreshButtonTag = 40005;
inline constexpr int kLabelPlateTag = 20004;
inline constexpr int kRefreshLabelTag = 20003;
inline constexpr int kHeaderLabelZ = 600;
// The best label's left edge, and the least room between it and the score.
inline constexpr float kBestLabelLeft = 48;
inline constexpr float kHeaderLabelGap = 24;
inline constexpr int kPieceZ = 200; // tray pieces and board cells
inline constexpr int kNoMoveDialogTag = 50001;
inline constexpr int kWatchVideoDialogTag = 50002;
inline constexpr int kMessageDialogTag = 50005;
inline constexpr int kDialogZ = 702;
inline constexpr int kMessageDialogZ = 710;

} // namespace game
