// The seam between the desktop host and the application's automatic player (--autoplay), beside
// ApplicationProvider.h: the game's shell defines these functions; the engine demo has no
// player and says so.
#pragma once

#include <functional>
#include <string>

struct AutoPlayRequest {
    // As fast as the game takes touches (headless runs) instead of at a pace to watch.
    bool quick = false;
    // Moves before the player stops by itself; 0 plays on.
    int moves = 0;
    // Rewarded-video offers are taken instead of declined.
    bool watchVideos = false;
    // The player's finger, in design units; phase 0 down, 1 move, 2 up. The host hands it to
    // the touch dispatch (and its recording) under a touch id of its own.
    std::function<void(int phase, float x, float y)> touch;
    // The back action, as the host carries it out for the back key.
    std::function<void()> back;
    // What the player did of note, one line at a time.
    std::function<void(const std::string&)> report;
};

// Starts the player; false when the application has none.
bool startAutoPlay(const AutoPlayRequest& request);
// Once a frame, at its start, with the game time since the last call.
void updateAutoPlay(double seconds);
// The player's own input takes over.
void stopAutoPlay();
bool isAutoPlaying();
// Lets go of the player and what it holds of the scene; before the engine is taken down.
void endAutoPlay();
int getAutoPlayMoves();
