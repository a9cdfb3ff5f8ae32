// Switches the running scene between the main menu and the two play scenes.
#pragma once

#include <string>

class SceneManager {
public:
    // The main menu, at once and without a transition.
    static void showIndex();
    // The play scenes come in through a 0.3 s fade; `resume` picks up the saved game of the
    // mode (from the menu) or starts a fresh one (a restart).
    static void startGame1010(bool resume);
    static void startGameHex(bool resume);
    // A fresh game of the mode named "1010" or "HEX"; any other name changes nothing.
    static void restartGame(const std::string& gameName);
};
