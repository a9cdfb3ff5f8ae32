// The host's other services: the store's rating page, the other games and the leaderboard
// pages, and the device language.
#pragma once

class AndroidUtils {
public:
    // Sends the player to the game's page in the store.
    static void showVoteUs();
    // Sends the player to the studio's other games, and to the game's leaderboard. A host
    // without these pages lacks the methods, and the buttons only click.
    static void showMoreGames();
    static void showLeaderboard();
    // False when the host says no or has no such method.
    static bool isChineseSimplified();
};
