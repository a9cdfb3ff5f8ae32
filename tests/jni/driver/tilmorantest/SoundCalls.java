package tilmorantest;

import java.math.BigDecimal;
import java.util.ArrayList;
import java.util.List;

/**
 * The sound calls the test's host received, one line each in the form of the desktop program's
 * --sound-log, so that the two can be compared line for line.
 */
public final class SoundCalls {
    private SoundCalls() {}

    /** The resource folder the game was started with; paths are written relative to it. */
    public static volatile String resourceFolder = "";

    private static final List<String> lines = new ArrayList<>();
    private static int plays = 0;

    public static synchronized void record(String line) {
        lines.add(line);
    }

    /** Keeps a play; answers the stream id a SoundPool would, counting up from 1. */
    public static synchronized int play(String line) {
        lines.add(line);
        return ++plays;
    }

    /** Whether a call was received (1) or not (0), for native tests that cannot take a list. */
    public static synchronized int received(String line) {
        return lines.contains(line) ? 1 : 0;
    }

    public static synchronized List<String> getLines() {
        return new ArrayList<>(lines);
    }

    /** The file as the desktop's log names it: relative to the resource folder. */
    public static String file(String path) {
        String root = resourceFolder.endsWith("/") ? resourceFolder : resourceFolder + "/";
        if (path == null) {
            return "null";
        }
        return !resourceFolder.isEmpty() && path.startsWith(root)
                ? path.substring(root.length()) : "outside:" + path;
    }

    /** A number as C's %g writes the plain values the game uses: 1, 0, 0.5. */
    public static String number(float value) {
        if (value == Math.rint(value) && Math.abs(value) < 1e6f) {
            return Long.toString((long) value);
        }
        return new BigDecimal(Float.toString(value)).stripTrailingZeros().toPlainString();
    }
}
