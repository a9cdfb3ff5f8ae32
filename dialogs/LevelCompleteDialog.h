// The game-over dialog: the final score over the board, home, restart and the sound switch.
#pragma once

#include "dialogs/ModalDialog.h"

class LevelCompleteDialog : public ModalDialog {
public:
    ENG_CREATE_FUNC(LevelCompleteDialog)
    bool init() override;

    void onShow(const std::string& mode, int score);

    void onHome(eng::Ref* sender);
    void onRestart(eng::Ref* sender);
    void onSound(eng::Ref* sender);
    void onMoreGame(eng::Ref* sender);
    void onRank(eng::Ref* sender);
    // Back leaves the finished game for the menu, as the home button does.
    void onBackKey() override { onHome(nullptr); }

    // A finger outside the buttons fades the whole dialog out so the final board shows;
    // lifting it fades the dialog back.
    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;

    int getScore() const { return score; }

    static constexpr int kScoreLabelTag = 20016;
    static constexpr int kSoundToggleTag = 10006;

private:
    int score = 0;
};
