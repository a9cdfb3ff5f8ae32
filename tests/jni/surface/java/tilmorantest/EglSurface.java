package tilmorantest;

/**
 * What a GLSurfaceView does with EGL for its renderer, done by the test's native helper: an
 * OpenGL ES 2.0 context current on the calling thread, lost and made anew, and its pixels.
 */
final class EglSurface {
    private EglSurface() {}

    static {
        System.loadLibrary("tilmoran_surface_helper");
    }

    /** Makes a context with a width x height surface current; null, or why it cannot. */
    static native String create(int width, int height);

    /** Releases and destroys the context with everything in it; none is current after. */
    static native void destroy();

    /** The current surface's pixels, RGBA rows from the top; null when they cannot be read. */
    static native byte[] readPixels(int width, int height);
}
