// The seam between the hosts (the desktop program, the page, the Android library) and the
// application they run: a host calls these functions and knows nothing else of the game. A
// library that defines them is linked in: the game's shell, or the engine demo.
#pragma once

#include "engine/director/Application.h"

#include <cstdint>
#include <memory>

// Makes the application object; the host then calls applicationDidFinishLaunching on it.
std::unique_ptr<eng::Application> createApplication();

// Starts the application's random draws again from `seed` (a host's fixed seed, or the one a
// recording names). Called after applicationDidFinishLaunching and before the first frame, it
// replaces the seed the launch took from the time. The engine's own generator (particles) is
// apart and seeded by the host itself.
void seedRandomDraws(std::uint32_t seed);

// The back action (Escape, the input script's `back`). Returns false when the application
// has nothing to go back to, and the host then leaves, as a phone's back key does on the last
// screen.
bool handleBackAction();

// A rewarded video was watched to the end: the game gets its reward exactly as the Android
// host's reward callback gives it. Called on the main thread, at the start of a frame.
void onRewardedVideoWatched();

// The rewarded video's screen went away (after its reward, or skipped without one), as the
// Android host's closing callback reports it. Called on the main thread.
void onRewardedVideoClosed();

// The Android host's other two reports, passed on as they come, on whichever thread the host
// called from: information it sends the game, and a rewarded video that has loaded. The game
// reads neither string; they must not touch the scene graph.
void onHostInformation(const char* info);
void onRewardedVideoLoaded(const char* info);

// The height, in design units, of the strip at the bottom of the screen that the application's
// layout keeps free for the banner ad; the host's banner stand-in covers that strip only.
float getBannerStripHeight();

// The folder, under the resource folder, that holds the application's own files, so that a
// host can tell a build that never made them (the folder missing or empty) from one missing a
// single file; nullptr when the application needs no files of its own.
const char* getRequiredResourceFolder();
