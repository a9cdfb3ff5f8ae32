// The red "no move" banner shown when no tray piece fits; it leads on by itself to the revive
// offer or to game over, or (simplified Chinese, for a player who has rated the game) offers
// a free revive on the spot.
#pragma once

#include "dialogs/ModalDialog.h"

namespace eng {
class Menu;
}

class NoMoveDialog : public ModalDialog {
public:
    ENG_CREATE_FUNC(NoMoveDialog)
    bool init() override;

    // `count` is the scene's refresh count, or 0 when no rewarded video may be offered.
    void onShow(const std::string& mode, int count);
    void onRevive(eng::Ref* sender);
    void onGiveUp(eng::Ref* sender);
    // The automatic continuation, 2.5 s after the banner appeared.
    void onHide();

    int getCount() const { return count; }

    static constexpr int kCountBackgroundTag = 10005;
    static constexpr int kCountLabelTag = 10006;

private:
    int count = 0;
    eng::Layer* content = nullptr;
    eng::Menu* menu = nullptr;
    eng::Label* countLabel = nullptr;
    eng::Node* countBackground = nullptr;
};
