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

    /** The seed of {@link #nativeStart} that leaves the game's draws to the time of the launch. */
    public static final long SEED_FROM_TIME = -1;

    /**
     * Starts the game on a view of {@code width} x {@code height} pixels. {@code dataFolder}
     * holds the game's store (the app's private files folder); {@code resourceFolder} holds the
     * game's files (the "ipadhd_en" and "ipadhd_cn" folders). {@code seed}, from 0 to
     * 4294967295, makes the game's draws those of the desktop program's {@code --seed} (the
     * same pieces for the same moves); {@link #SEED_FROM_TIME}, or any negative value, seeds
     * them from the time. Only the first start takes the seed: a later one keeps the running
     * game. Returns false, and logs why, when the game cannot start with these.
     */
    public static native boolean nativeStart(
            int width, int height, String dataFolder, String resourceFolder, long seed);

    /** Starts the game with its draws seeded from the time, as any player's game. */
    public static boolean nativeStart(
            int width, int height, String dataFolder, String resourceFolder) {
        return nativeStart(width, height, dataFolder, resourceFolder, SEED_FROM_TIME);
    }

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
