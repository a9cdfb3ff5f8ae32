// The page side of the program's calls, in JavaScript that runs inside the module.
#include "platform/web/PageBridge.h"

#include <emscripten/emscripten.h>

namespace {

// clang-format off
EM_JS(void, tilmoranSyncStore, (), {
    var sync = Module.tilmoranStoreSync || (Module.tilmoranStoreSync = {running: false, again: false});
    if (sync.running) {
        sync.again = true;
        return;
    }
    sync.running = true;
    var run = function() {
        var copied = Module.readStoreFile();
        FS.syncfs(false, function(error) {
            if (error)
                console.warn('Tilmoran: the browser did not keep the saved game (' + error + ')');
            if (sync.again) {
                sync.again = false;
                run();
            } else {
                sync.running = false;
                if (Module.onStoreSynced && !error)
                    Module.onStoreSynced(copied);
            }
        });
    };
    run();
});

// The browser runs a running audio context's processing (SDL's, in JavaScript) whether or
// not anything sounds: some 7 % of a core. Only a context this page suspended is resumed.
EM_JS(void, tilmoranSuspendSound, (), {
    var context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === 'running') {
        Module.tilmoranSoundRested = true;
        context.suspend();
    }
});
EM_JS(void, tilmoranResumeSound, (), {
    var context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && Module.tilmoranSoundRested) {
        Module.tilmoranSoundRested = false;
        context.resume();
    }
});

EM_JS(void, tilmoranReportFirstFrame, (), {
    if (Module.onFirstFrame)
        Module.onFirstFrame(performance.now());
});
EM_JS(void, tilmoranReportLifecycle, (int inBackground), {
    if (Module.onLifecycle)
        Module.onLifecycle(inBackground !== 0);
});
// clang-format on

} // namespace

namespace web {

void syncStoreToBrowser() {
    tilmoranSyncStore();
}

void suspendSound() {
    tilmoranSuspendSound();
}

void resumeSound() {
    tilmoranResumeSound();
}

void reportFirstFrame() {
    tilmoranReportFirstFrame();
}

void reportLifecycle(bool inBackground) {
    tilmoranReportLifecycle(inBackground ? 1 : 0);
}

} // namespace web
