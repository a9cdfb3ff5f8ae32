// What the program tells the page around it (the page's own script is shell/page.js).
#pragma once

namespace web {

// Copies the data folder to the browser's IndexedDB. A copy asked for while one is running
// starts when that one ends, so the last commit always reaches the browser. The page hears
// of each finished copy with the store's text as it was copied (window.tilmoran.syncedStore).
void syncStoreToBrowser();

// Stops the browser's audio processing while the page rests in silence, and starts it again
// when the page wakes; nothing when sound has not started (the first touch starts it).
void suspendSound();
void resumeSound();

// The first frame with the menu on it has been drawn; the page notes the time since the
// navigation began (window.tilmoran.firstFrameMs).
void reportFirstFrame();

// The game went to the background (the tab was left) or came back to the foreground
// (window.tilmoran.inBackground).
void reportLifecycle(bool inBackground);

} // namespace web
