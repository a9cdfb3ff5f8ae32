// The engine's side of an Android host: what the glue class's native methods do. Everything
// except postToMainThread must be called on the engine's main thread, the thread that last
// called start (an activity's rendering thread); calls from any other thread, or before a
// start has worked, are refused. Calls from several threads at once run one after the other.
#pragma once

#include <functional>
#include <string>

class AndroidEngine {
public:
    // Starts the game on a view of the given size in pixels, with the store in dataFolder and
    // the game's files under resourceFolder. Called again (a new activity, a rotation), it
    // keeps the running game and takes the new size and the calling thread as the main thread.
    // The first start seeds the game's draws (and the engine's) with `seed`, 0 to 4294967295
    // as the desktop program's --seed; kSeedFromTime (any negative) keeps the launch's seed from
    // the time. A later start keeps the running game's draws. False, with a log line, when the
    // arguments cannot work.
    static constexpr long long kSeedFromTime = -1;
    static bool start(int widthPixels, int heightPixels, const std::string& dataFolder,
                      const std::string& resourceFolder, long long seed = kSeedFromTime);
    // One frame of the given length; lengths outside 0..0.25 s are clamped.
    static void frame(float seconds);

    enum class TouchPhase { Began, Moved, Ended, Cancelled };
    // A touch in view pixels (origin top left, y down).
    static void touch(TouchPhase phase, int id, float x, float y);

    // True when the game used the key; false when the host should leave.
    static bool backKey();

    // The activity leaving the screen and coming back.
    static void pause();
    static void resume();

    // The host's drawing surface (a GLSurfaceView's onSurfaceCreated and onSurfaceChanged).
    // A new OpenGL ES context is current on the calling thread: every texture and glyph page
    // is made again in it, and the game goes on where it was. Before the start, or from a
    // thread that is not the engine's yet, it is kept for the start from that thread.
    static void surfaceCreated();
    // The surface's size in pixels: viewport, projection and the view's frame size.
    static void surfaceChanged(int widthPixels, int heightPixels);

    // Runs work on the main thread at the start of the next frame, from any thread. Dropped
    // before the game has started, as a refused call.
    static void postToMainThread(std::function<void()> work);

    static bool isStarted();
};
