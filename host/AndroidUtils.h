// The host's other services: the store's rating page and the device language.
#pragma once

class AndroidUtils {
public:
    // Sends the player to the game's page in the store.
    static void showVoteUs();
    // False when the host says no or has no such method.
    static bool isChineseSimplified();
};
