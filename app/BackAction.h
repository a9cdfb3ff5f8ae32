// The phone's back key as the game answers it; every host sends its back key here.
#pragma once

class BackAction {
public:
    // The open dialog on top of a play scene answers the key itself (see
    // ModalDialog::onBackKey); with none open, a play scene goes home to the menu. During a
    // fade the key does nothing. Returns false when the game has nothing to go back to (the
    // menu): the host then leaves, as a phone's back key does on an app's last screen.
    static bool onBackKey();
};
