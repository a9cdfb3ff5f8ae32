// The game-over dialog: the final score over the board with the mode's best under it, home,
// restart and the sound switch; a game that set a new best is celebrated.
#pragma once

#include "dialogs/ModalDialog.h"

class LevelCompleteDialog : public ModalDialog {
public:
    ENG_CREATE_FUNC(LevelCompleteDialog)
    bool init() override;

    // `newBest`: this game raised the mode's best score to `score`. The score then counts up to
    // its value and the record label pops in with a burst.
    void onShow(const std::string& mode, int score, bool newBest = false);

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
    bool isNewBest() const { return newBest; }

    static constexpr int kScoreLabelTag = 20016;
    static constexpr int kSoundToggleTag = 10006;
    // Under the banner, children of the dialog itself.
    static constexpr int kBestLabelTag = 20017;
    static constexpr int kNewBestLabelTag = 20018;
    // How long the score of a new best takes to count up, and when its label has popped in.
    static constexpr float kCountUpSeconds = 0.8f;
    static constexpr float kRecordShownSeconds = kCountUpSeconds + 0.35f;

private:
    void celebrateNewBest();

    int score = 0;
    bool newBest = false;
};
