package puzzle.game.quarvel.tilmoran;

/**
 * The engine's side of the activity: the game runs in libtilmoran.so, and the activity hands it
 * the view's size, its frames, touches, the back key and the activity's lifecycle through these
 * methods.
 *
 * <p>The app loads the library ({@code System.loadLibrary("tilmoran")}) before it first uses
 * this class; loading binds these methods. All of them must be called on one thread, the
 * engine's main thread (a GLSurfaceView's rendering thread on a device): the game calls the
 * host's {@code Tilmoran} methods from there and runs the host's reward there. A call from
 * another thread is refused and logged. A new activity may call {@link #nativeStart} again
 * from its own rendering thread: the running game is kept and that thread becomes the main
 * thread.
 */
public final class TilmoranEngine {
    private TilmoranEngine() {}

    /**
     * Starts the game on a view of {@code width} x {@code height} pixels. {@code dataFolder}
     * holds the game's store (the app's private files folder); {@code resourceFolder} holds the
     * game's files (the "ipadhd_en" and "ipadhd_cn" folders). Returns false, and logs why, when
     * the game cannot start with these.
     */
    public static native boolean nativeStart(
            int width, int height, String dataFolder, String resourceFolder);

    /** Runs one frame of {@code seconds} (the time since the last one). */
    public static native void nativeFrame(float seconds);

    /** Touches in view pixels, origin at the top left; {@code id} is the pointer id. */
    public static native void nativeTouchBegan(int id, float x, float y);

    public static native void nativeTouchMoved(int id, float x, float y);

    public static native void nativeTouchEnded(int id, float x, float y);

    public static native void nativeTouchCancelled(int id, float x, float y);

    /** The back key. False when the game has nothing to go back to: the activity finishes. */
    public static native boolean nativeBackKey();

    /** The activity leaves the screen ({@code onPause}); the store reaches the disk. */
    public static native void nativePause();

    /** The activity is back ({@code onResume}). */
    public static native void nativeResume();
}
