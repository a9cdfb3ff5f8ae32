// What a dialog asks of the play scene it was opened over. Both play scenes implement it, so a
// dialog never needs to know which board it sits on.
#pragma once

#include <string>

namespace eng {
class Ref;
}

class DialogHost {
public:
    // The free revive of the no-move banner (a stored refresh, no video).
    virtual void onRefreshNow(eng::Ref* sender) = 0;
    // The game is over: the game-over dialog opens and the end of the game is recorded.
    virtual void showGameOver() = 0;
    // The rewarded-video offer; `revive` makes closing it end the game.
    virtual void showWatchDialog(bool revive, int refreshCount) = 0;
    // The player accepted the offer: the host app is asked for a rewarded video.
    virtual void showRewardVideo() = 0;
    // The toast over the board.
    virtual void showMessage(const std::string& text) = 0;
    // The pause menu went away; whatever waited for it (the end-of-game decision) goes on.
    virtual void onPauseDialogClosed() = 0;

protected:
    ~DialogHost() = default;
};
