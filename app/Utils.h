// Small helpers the whole game shares: random draws, number-to-text, screen metrics, lists.
#pragma once

class Utils {
public:
    // An inclusive random integer from lo to hi (hi >= lo). Every random choice of the game goes
    // through here, so that a game is a function of the seed and of the player's moves alone.
    static int randRange(int lo, int hi);
};
