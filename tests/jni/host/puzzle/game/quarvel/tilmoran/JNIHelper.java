package puzzle.game.quarvel.tilmoran;

/** The host's class that declares the library's four callbacks. */
public final class JNIHelper {
    private JNIHelper() {}

    public static native void SendInfo(String info);

    public static native void onRewardVideoReady(String info);

    public static native void onRewardVideoComplete(String info);

    public static native void onRewardVideoClosed(String info);

    // A host whose declarations drifted: the VM binds these to the same native functions, which
    // then receive something that is not a string.
    public static native void SendInfo(Object notAString);

    public static native void onRewardVideoReady(Object notAString);

    public static native void onRewardVideoComplete(Object notAString);

    public static native void onRewardVideoClosed(Object notAString);
}
