// The pause menu: resume, restart, home and the sound switch.
#pragma once

#include "dialogs/ModalDialog.h"

class PauseDialog : public ModalDialog {
public:
    ENG_CREATE_FUNC(PauseDialog)
    bool init() override;

    void onShow(const std::string& mode);
    // Closes the dialog at once and puts the banner advertisement back.
    void onHide();

    // Closes it and lets the scene go on with whatever waited for the player.
    void onResume(eng::Ref* sender);
    void onRestart(eng::Ref* sender);
    void onHome(eng::Ref* sender);
    void onSound(eng::Ref* sender);
    // Back resumes the game, as the resume button does.
    void onBackKey() override { onResume(nullptr); }

    static constexpr int kSoundToggleTag = 10005;
};
