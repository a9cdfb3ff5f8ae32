package tilmorantest;

import static tilmorantest.Checks.expect;
import static tilmorantest.Checks.expectEquals;

import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.List;
import javax.imageio.ImageIO;

import puzzle.game.quarvel.tilmoran.TilmoranEngine;

/**
 * The game drawing on the host's surface, as a GLSurfaceView's renderer drives it: the test's
 * native helper makes an OpenGL ES context current on this thread (the host's rendering
 * thread), the glue is told of the surface, and an input script is played through the glue
 * frame by frame exactly as the desktop program's headless run plays it. At every {@code shot}
 * the surface's pixels are read back and compared with the desktop program's screenshot of the
 * same script, seed and size on a fresh data folder.
 *
 * <p>Lines starting with {@code #!} are the host's own steps, which the desktop program reads
 * as comments: {@code #! lose-context} (in the background: the store is noted, the surface's
 * picture read, the context destroyed and a new one made current), {@code #! surface-created}
 * (the host announces the new context; the frame drawn at once, with no game time passed,
 * must be the picture from before the loss, pixel for pixel) and {@code #! store-unchanged}
 * (in the background: the store is what it was at the loss).
 *
 * <p>Usage: SurfaceTest journey SCRIPT RESOURCE_FOLDER WORK_FOLDER DESKTOP_PROGRAM, or
 * SurfaceTest new-activity RESOURCE_FOLDER WORK_FOLDER. Exit 0 passed, 1 failed, 77 skipped
 * (no OpenGL ES context here).
 */
public final class SurfaceTest {
    private static final int WIDTH = 1080;
    private static final int HEIGHT = 1920;
    // The desktop program's headless frame, a float there too.
    private static final float FRAME = 1f / 60;
    private static final long SEED = 8;
    // Of the 20 736 blocks of 10 x 10 pixels a frame has, how many may differ in their mean
    // colour by more than a tenth: the limit the OpenGL ES backend's own tests hold against
    // SDL's software renderer, whose nearest-texel sampling and triangle edges differ from
    // GL's. A missing picture, a wrong blend or a glyph page not made again is far past it.
    private static final int BLOCK_LIMIT = 60;
    private static final int BLOCK = 10;

    private enum Kind { DOWN, MOVE, UP, WAIT, BACK, BACKGROUND, FOREGROUND, SHOT, QUIT, HOST }

    private static final class Command {
        Kind kind;
        float x, y;
        double seconds;
        String word;
        int line;
    }

    private static Path data;
    private static Path frames;
    private static String storeAtLoss;
    private static byte[] pictureAtLoss;
    private static int shotsCompared;

    public static void main(String[] args) throws Exception {
        boolean journey = args.length == 5 && args[0].equals("journey");
        if (!journey && !(args.length == 3 && args[0].equals("new-activity"))) {
            System.err.println("usage: SurfaceTest journey SCRIPT RESOURCES WORK DESKTOP_PROGRAM"
                    + "\n       SurfaceTest new-activity RESOURCES WORK");
            System.exit(2);
        }
        String resources = journey ? args[2] : args[1];
        Path work = Files.createDirectories(Paths.get(journey ? args[3] : args[2]));
        data = Files.createTempDirectory(work, args[0] + "-");
        // The pictures drawn here, kept for a look whether the run passes or not.
        frames = Files.createDirectories(work.resolve("surface-frames"));
        HostCalls.setMainThread(Thread.currentThread());
        Checks.runAndExit(args[0], data, () -> {
            String why = EglSurface.create(WIDTH, HEIGHT);
            if (why != null) {
                System.out.println("skipped: no OpenGL ES 2.0 context here: " + why);
                System.exit(77);
            }
            if (journey) {
                journey(Paths.get(args[1]), resources, args[4]);
            } else {
                newActivity(resources);
            }
            expectEquals(List.of(), HostCalls.getWrongThreads(), "host calls off the main thread");
        });
    }

    private static void journey(Path script, String resources, String desktopProgram)
            throws Exception {
        List<Command> commands = parse(script);
        Path shots = runDesktop(desktopProgram, script);
        System.loadLibrary("tilmoran");
        // A GLSurfaceView's order: the context is made before onSurfaceChanged, where the
        // game is started and told the size.
        TilmoranEngine.nativeSurfaceCreated();
        expect(TilmoranEngine.nativeStart(WIDTH, HEIGHT, data.toString(), resources, SEED),
                "the game starts");
        TilmoranEngine.nativeSurfaceChanged(WIDTH, HEIGHT);
        play(commands, shots);
        System.out.println(shotsCompared + " frames as the desktop program's");
        expect(shotsCompared > 0, "the script takes screenshots");
        expect(pictureAtLoss == null, "a lost context was announced again (#! surface-created)");
    }

    // An activity made anew (a rotation, a return from the background): the old rendering
    // thread's context is gone, and the new activity's thread makes its own before it starts
    // the engine there. The running game draws on, picture for picture. A thread that starts
    // the engine without a surface of its own draws nothing, and runs on.
    private static void newActivity(String resources) throws Exception {
        System.loadLibrary("tilmoran");
        TilmoranEngine.nativeSurfaceCreated();
        expect(TilmoranEngine.nativeStart(WIDTH, HEIGHT, data.toString(), resources, SEED),
                "the game starts");
        TilmoranEngine.nativeSurfaceChanged(WIDTH, HEIGHT);
        for (int i = 0; i < 60; i++) {
            TilmoranEngine.nativeFrame(FRAME);
        }
        byte[] before = EglSurface.readPixels(WIDTH, HEIGHT);
        expect(before != null, "the first activity's surface reads back");
        savePng(before, "first-activity");
        EglSurface.destroy();

        onThread("renderer-2", () -> {
            String why = EglSurface.create(WIDTH, HEIGHT);
            expect(why == null, "the new activity's context: " + why);
            // Announced before its start: kept for the start on this thread.
            TilmoranEngine.nativeSurfaceCreated();
            expect(TilmoranEngine.nativeStart(WIDTH, HEIGHT, data.toString(), resources),
                    "the new activity's start");
            TilmoranEngine.nativeSurfaceChanged(WIDTH, HEIGHT);
            TilmoranEngine.nativeFrame(0);
            byte[] after = EglSurface.readPixels(WIDTH, HEIGHT);
            expect(after != null, "the new activity's surface reads back");
            savePng(after, "second-activity");
            expectEquals(0, differentPixels(before, after),
                    "pixels of the new activity's first frame that differ from the last one's");
            EglSurface.destroy();
        });
        onThread("renderer-3", () -> {
            expect(TilmoranEngine.nativeStart(WIDTH, HEIGHT, data.toString(), resources),
                    "a start on a thread with no surface");
            for (int i = 0; i < 10; i++) {
                TilmoranEngine.nativeFrame(FRAME);
            }
            expect(!TilmoranEngine.nativeBackKey(), "the menu runs on, undrawn");
        });
    }

    private interface HostWork {
        void run() throws Exception;
    }

    private static void onThread(String name, HostWork work) throws InterruptedException {
        Throwable[] failure = new Throwable[1];
        Thread thread = new Thread(() -> {
            HostCalls.setMainThread(Thread.currentThread());
            try {
                work.run();
            } catch (Throwable t) {
                failure[0] = t;
            }
        }, name);
        thread.start();
        thread.join();
        if (failure[0] instanceof AssertionError) {
            throw (AssertionError) failure[0];
        }
        if (failure[0] != null) {
            throw new AssertionError(failure[0]);
        }
    }

    // The desktop program's screenshots of the script, on a data folder of its own.
    private static Path runDesktop(String program, Path script) throws Exception {
        Path shots = Files.createDirectories(data.resolve("desktop-shots"));
        Path desktopData = Files.createDirectories(data.resolve("desktop-data"));
        Process desktop = new ProcessBuilder(program, "--headless", "--size",
                WIDTH + "x" + HEIGHT, "--seed", Long.toString(SEED), "--ads", "none", "--lang",
                "en", "--input", script.toAbsolutePath().toString(), "--data",
                desktopData.toString())
                .directory(shots.toFile())
                .redirectErrorStream(true)
                .start();
        String output = new String(desktop.getInputStream().readAllBytes(), StandardCharsets.UTF_8);
        expectEquals(0, desktop.waitFor(), "the desktop program's exit status; it said\n" + output);
        return shots;
    }

    // The desktop program's headless loop (platform/desktop/DesktopHost.cpp), with the glue in
    // place of its session: the lines due run at the start of a frame up to a wait; a wait
    // passes frame by frame, its last frame cut short where it ends; a shot is the next frame.
    private static void play(List<Command> commands, Path shots) throws IOException {
        int next = 0;
        double waitLeft = 0;
        boolean firstFrameDone = false;
        Command shot = null;
        boolean quit = false;
        while (true) {
            if (shot != null) {
                compareShot(shot, shots);
                shot = null;
            }
            while (!quit && waitLeft <= 0 && next < commands.size()) {
                if (!firstFrameDone && commands.get(next).kind != Kind.WAIT) {
                    break;
                }
                Command c = commands.get(next++);
                if (c.kind == Kind.SHOT) {
                    shot = c;
                    break;
                }
                if (c.kind == Kind.WAIT) {
                    waitLeft = c.seconds - 1e-6;
                } else if (c.kind == Kind.QUIT) {
                    quit = true;
                } else {
                    run(c);
                }
            }
            if (shot == null && (quit || (next >= commands.size() && waitLeft <= 0))) {
                return;
            }
            double left = waitLeft + 1e-6;
            float dt = (float) (waitLeft > 0 && left < FRAME ? left : FRAME);
            TilmoranEngine.nativeFrame(dt);
            firstFrameDone = true;
            if (waitLeft > 0) {
                waitLeft -= dt;
            }
        }
    }

    private static void run(Command c) throws IOException {
        // Design units (y up from the bottom) to view pixels (y down): one to one at this size.
        float x = c.x;
        float y = HEIGHT - c.y;
        switch (c.kind) {
            case DOWN: TilmoranEngine.nativeTouchBegan(0, x, y); break;
            case MOVE: TilmoranEngine.nativeTouchMoved(0, x, y); break;
            case UP: TilmoranEngine.nativeTouchEnded(0, x, y); break;
            case BACK: TilmoranEngine.nativeBackKey(); break;
            case BACKGROUND: TilmoranEngine.nativePause(); break;
            case FOREGROUND: TilmoranEngine.nativeResume(); break;
            case HOST: hostStep(c); break;
            default: throw new AssertionError("line " + c.line + ": nothing to run");
        }
    }

    private static void hostStep(Command c) throws IOException {
        switch (c.word) {
            case "lose-context":
                // Paused, the store is on the disk.
                storeAtLoss = Store.text(data);
                pictureAtLoss = EglSurface.readPixels(WIDTH, HEIGHT);
                expect(pictureAtLoss != null, "line " + c.line + ": the surface reads back");
                EglSurface.destroy();
                String why = EglSurface.create(WIDTH, HEIGHT);
                expect(why == null, "line " + c.line + ": a new context: " + why);
                break;
            case "surface-created": {
                expect(pictureAtLoss != null, "line " + c.line + ": no context was lost before");
                TilmoranEngine.nativeSurfaceCreated();
                // The picture the game had before the loss, without a moment of game time.
                TilmoranEngine.nativeFrame(0);
                byte[] after = EglSurface.readPixels(WIDTH, HEIGHT);
                expect(after != null, "line " + c.line + ": the new surface reads back");
                savePng(after, "after-context-loss");
                int differing = differentPixels(pictureAtLoss, after);
                expectEquals(0, differing, "line " + c.line
                        + ": pixels that differ from the frame before the context was lost");
                pictureAtLoss = null;
                break;
            }
            case "store-unchanged":
                expect(storeAtLoss != null, "line " + c.line + ": no store noted at a loss");
                expectEquals(storeAtLoss, Store.text(data),
                        "line " + c.line + ": the store after the lost context");
                break;
            default:
                throw new AssertionError("line " + c.line + ": no host step '" + c.word + "'");
        }
    }

    private static void compareShot(Command shot, Path shots) throws IOException {
        byte[] drawn = EglSurface.readPixels(WIDTH, HEIGHT);
        expect(drawn != null, "line " + shot.line + ": the surface reads back");
        String name = shot.word.substring(0, shot.word.length() - 4);
        savePng(drawn, name);
        BufferedImage desktop = ImageIO.read(shots.resolve(shot.word).toFile());
        expect(desktop != null, "line " + shot.line + ": the desktop program's " + shot.word);
        expectEquals(WIDTH + "x" + HEIGHT, desktop.getWidth() + "x" + desktop.getHeight(),
                "the desktop program's shot size");
        int blocks = differentBlocks(drawn, desktop);
        System.out.println(shot.word + ": " + blocks + " of "
                + (WIDTH / BLOCK) * (HEIGHT / BLOCK) + " blocks differ");
        expect(blocks <= BLOCK_LIMIT, "line " + shot.line + ": " + blocks
                + " blocks differ from the desktop program's " + shot.word + " (limit "
                + BLOCK_LIMIT + "; this host's picture is " + frames.resolve(name + ".png")
                + ")");
        shotsCompared++;
    }

    // How many 10 x 10 blocks differ by more than a tenth in a colour's mean.
    private static int differentBlocks(byte[] rgba, BufferedImage other) {
        int count = 0;
        for (int by = 0; by + BLOCK <= HEIGHT; by += BLOCK) {
            for (int bx = 0; bx + BLOCK <= WIDTH; bx += BLOCK) {
                long[] sum = new long[6];
                for (int y = by; y < by + BLOCK; y++) {
                    for (int x = bx; x < bx + BLOCK; x++) {
                        int at = (y * WIDTH + x) * 4;
                        int argb = other.getRGB(x, y);
                        for (int c = 0; c < 3; c++) {
                            sum[c] += rgba[at + c] & 0xff;
                            sum[3 + c] += (argb >> (16 - 8 * c)) & 0xff;
                        }
                    }
                }
                for (int c = 0; c < 3; c++) {
                    if (Math.abs(sum[c] - sum[3 + c]) > 255 * BLOCK * BLOCK / 10) {
                        count++;
                        break;
                    }
                }
            }
        }
        return count;
    }

    private static int differentPixels(byte[] a, byte[] b) {
        int count = 0;
        for (int i = 0; i + 3 < a.length; i += 4) {
            if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) {
                count++;
            }
        }
        return count;
    }

    private static void savePng(byte[] rgba, String name) throws IOException {
        BufferedImage image = new BufferedImage(WIDTH, HEIGHT, BufferedImage.TYPE_INT_RGB);
        for (int y = 0; y < HEIGHT; y++) {
            for (int x = 0; x < WIDTH; x++) {
                int at = (y * WIDTH + x) * 4;
                image.setRGB(x, y, ((rgba[at] & 0xff) << 16) | ((rgba[at + 1] & 0xff) << 8)
                        | (rgba[at + 2] & 0xff));
            }
        }
        ImageIO.write(image, "png", new File(frames.toFile(), name + ".png"));
    }

    // The desktop program's script (platform/desktop/InputScript.cpp) with the host's steps;
    // the scripts here are the test's own, so a line that does not parse is the test's fault.
    private static List<Command> parse(Path script) throws IOException {
        List<Command> out = new ArrayList<>();
        int lineNo = 0;
        for (String raw : Files.readAllLines(script, StandardCharsets.UTF_8)) {
            lineNo++;
            String line = raw.trim();
            Command c = new Command();
            c.line = lineNo;
            if (line.startsWith("#!")) {
                c.kind = Kind.HOST;
                c.word = line.substring(2).trim();
                out.add(c);
                continue;
            }
            int hash = line.indexOf('#');
            if (hash >= 0) {
                line = line.substring(0, hash).trim();
            }
            if (line.isEmpty()) {
                continue;
            }
            String[] w = line.split("\\s+");
            switch (w[0]) {
                case "down": case "move": case "up":
                    c.kind = w[0].equals("down") ? Kind.DOWN : w[0].equals("move") ? Kind.MOVE : Kind.UP;
                    c.x = Float.parseFloat(w[1]);
                    c.y = Float.parseFloat(w[2]);
                    break;
                case "wait":
                    c.kind = Kind.WAIT;
                    c.seconds = Double.parseDouble(w[1]);
                    break;
                case "shot":
                    c.kind = Kind.SHOT;
                    c.word = w[1];
                    break;
                case "back": c.kind = Kind.BACK; break;
                case "background": c.kind = Kind.BACKGROUND; break;
                case "foreground": c.kind = Kind.FOREGROUND; break;
                case "quit": c.kind = Kind.QUIT; break;
                default: throw new AssertionError("line " + lineNo + ": unknown '" + w[0] + "'");
            }
            out.add(c);
        }
        return out;
    }
}
