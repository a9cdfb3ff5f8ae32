// The offer of a rewarded video in exchange for a revive (or a refresh) of a stuck board.
#pragma once

#include "dialogs/ModalDialog.h"

class WatchVideoDialog : public ModalDialog {
public:
    ENG_CREATE_FUNC(WatchVideoDialog)
    bool init() override;

    void onShow(const std::string& mode, bool revive, int count);
    void onWatchVideo(eng::Ref* sender);
    void onClose(eng::Ref* sender);
    // Back declines the offer as its close button does (a declined revive ends the game).
    void onBackKey() override { onClose(nullptr); }
    // Ends the game under the offer, which fades away on top of the game-over dialog.
    void onGiveUp();

    bool isReviveOffer() const { return revive; }
    int getCount() const { return count; }

    static constexpr int kTitleTag = 20001;
    static constexpr int kContentTag = 20002;
    static constexpr int kCountLabelTag = 20003;

private:
    int count = 0;
    bool revive = false;
};
