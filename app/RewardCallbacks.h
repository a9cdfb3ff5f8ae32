// What the native side does when the host reports on a rewarded video or passes information.
#pragma once

// Each takes the host's string, which none of them reads.
void SendInformation(const char* info);
void RewardVideoLoadReady(const char* info);
// Gives the running play scene its reward; on the menu or during a fade the reward is dropped.
// Must run on the engine's main thread.
void RewardVideoWatchComplete(const char* info);
// Lets the running play scene's offer ask for another video; must run on the main thread.
void RewardVideoClosed(const char* info);
