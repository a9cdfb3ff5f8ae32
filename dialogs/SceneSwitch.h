// How a dialog or a play scene asks for another scene. Switching scenes is the application
// shell's work, and the shell sits above the dialogs and the play scenes, so it fills this seam
// at launch instead of being included from below.
#pragma once

#include <functional>
#include <string>

class SceneSwitch {
public:
    using RestartHandler = std::function<void(const std::string& gameName)>;
    using HomeHandler = std::function<void()>;

    // Installed once at launch by the shell; until then both requests do nothing.
    static void setHandlers(RestartHandler restart, HomeHandler home);

    // A fresh game of the named mode ("1010" or "HEX"); the shell ignores any other name.
    static void restartGame(const std::string& gameName);
    // The main menu.
    static void goHome();
};
