package tilmorantest;

import static tilmorantest.Checks.expect;
import static tilmorantest.Checks.expectEquals;
import static tilmorantest.Checks.deleteFolder;

import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.Arrays;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.stream.Collectors;

import puzzle.game.quarvel.tilmoran.TilmoranEngine;

/**
 * The sounds of the game on a phone: the library plays nothing itself and hands every sound to
 * the host's static methods, which the test's host records. A script of the menu, the square
 * tutorial's two moves (each a clear, the second with praise), the pause dialog, going to the
 * background and back, the sound switch turned off there and a move after it is played through
 * the glue class, and by the desktop program with --sound-log for the same seed: the host
 * must have been asked for exactly the sounds the desktop program logged.
 *
 * <p>Usage: SoundTest SCENARIO RESOURCE_FOLDER WORK_FOLDER [DESKTOP_PROGRAM | CLASSPATH].
 * Exit 0 passed, 1 failed.
 */
public final class SoundTest {
    private static final int WIDTH = 1080;
    private static final int HEIGHT = 1920;
    private static final double FRAME = 1.0 / 60;
    private static final long SEED = 8;
    private static final String SOUND_KEY = "plumtide_key_sound";

    // Design units, y up from the bottom, as the desktop program's input scripts.
    private static final List<String> SCRIPT = Arrays.asList(
            "wait 0.5",
            // The 1010 button of the menu.
            "down 540 720", "up 540 720", "wait 1",
            // Tutorial step 1: the vertical three into column 8, clearing row 2.
            "down 207 462", "wait 0.2", "move 500 560", "move 890 684", "wait 0.1",
            "up 890 684", "wait 3",
            // Step 2: the corner, clearing column 9 and row 4, with praise.
            "down 540 462", "wait 0.2", "move 700 600", "move 890 784", "wait 0.1",
            "up 890 784", "wait 8",
            // The pause dialog, the app leaving and coming back under it.
            "down 980 1840", "up 980 1840", "wait 1",
            "background", "wait 0.5", "foreground", "wait 0.5",
            // Its sound switch off, then play on: the rest is silent.
            "down 540 762", "up 540 762", "wait 0.5",
            "down 540 1063", "up 540 1063", "wait 1",
            "down 207 462", "wait 0.2", "move 150 520", "move 90 584", "wait 0.1",
            "up 90 584", "wait 1.5",
            "quit");

    private static String resources;
    private static Path work;
    private static Path data;

    public static void main(String[] args) throws Exception {
        if (args.length < 3) {
            System.err.println("usage: SoundTest SCENARIO RESOURCES WORK [PROGRAM|CLASSPATH]");
            System.exit(2);
        }
        resources = args[1];
        work = Paths.get(args[2]);
        Files.createDirectories(work);
        data = Files.createTempDirectory(work, "sound-" + args[0] + "-");
        HostCalls.setMainThread(Thread.currentThread());
        SoundCalls.resourceFolder = resources;
        System.loadLibrary("tilmoran");
        Checks.runAndExit(args[0], data, () -> {
            switch (args[0]) {
                case "as-desktop": asDesktop(new LinkedHashMap<>(), args[3]); break;
                case "switched-off": switchedOff(args[3]); break;
                case "silent-host": silentHost(args); break;
                case "silent-host-run": silentHostRun(); break;
                default: throw new AssertionError("no scenario " + args[0]);
            }
        });
    }

    // A first run: the preloads at launch, a click, the game's start, the pick-ups, puts, pops
    // and praise of the tutorial, the click of the pause button, the effects paused and resumed
    // with the app; then the switch goes off and nothing more plays.
    private static List<String> asDesktop(Map<String, Object> store, String program)
            throws Exception {
        if (!store.isEmpty()) {
            Store.write(data, store);
        }
        Path desktopData = Files.createDirectories(work.resolve(data.getFileName() + "-desktop"));
        if (!store.isEmpty()) {
            Store.write(desktopData, store);
        }
        expect(TilmoranEngine.nativeStart(WIDTH, HEIGHT, data.toString(), resources, SEED),
                "the game starts");
        play(SCRIPT);
        List<String> host = SoundCalls.getLines();
        // The store reaches the disk when the host pauses; the desktop program's run ended
        // without going to the background, so the pause comes after the comparison's calls.
        TilmoranEngine.nativePause();
        List<String> desktop = desktopSounds(program, desktopData);
        // The game starts no music, so the host has none to pause or resume.
        List<String> expected = desktop.stream()
                .filter(line -> !line.endsWith("-music"))
                .collect(Collectors.toList());
        expectEquals(String.join("\n", expected), String.join("\n", host),
                "the host's sound calls against the desktop program's sound log");
        boolean wasOn = !Boolean.FALSE.equals(store.get(SOUND_KEY));
        expectEquals(!wasOn, Store.read(data).get(SOUND_KEY), "the pause dialog's switch");
        expectEquals(List.of(), HostCalls.getWrongThreads(), "host calls off the main thread");
        if (store.isEmpty()) {
            for (String sound : new String[] {"click", "gamestart", "collect_done", "put", "pop",
                    "bonus1"}) {
                expect(host.stream().anyMatch(l -> l.startsWith("play ipadhd_en/sound/" + sound)),
                        "the script plays " + sound + ": " + host);
            }
            expect(host.contains("pause-effects") && host.contains("resume-effects"),
                    "the effects pause and resume with the app: " + host);
            List<String> afterSwitch = host.subList(host.lastIndexOf("resume-effects"), host.size());
            expect(afterSwitch.stream().noneMatch(l -> l.startsWith("play")),
                    "nothing plays once the switch is off: " + host);
        }
        deleteFolder(desktopData);
        return host;
    }

    // A player who turned the sound off: the host is asked to play nothing until the pause
    // dialog's switch turns it on again, and then the move after it is heard at once (the
    // effects were loaded and paused with the app all the same).
    private static void switchedOff(String program) throws Exception {
        Map<String, Object> store = new LinkedHashMap<>();
        store.put(SOUND_KEY, false);
        List<String> host = asDesktop(store, program);
        int switchedOn = host.lastIndexOf("resume-effects");
        expect(switchedOn > 0 && host.subList(0, switchedOn).stream()
                .noneMatch(l -> l.startsWith("play")), "nothing played while off: " + host);
        expect(host.stream().anyMatch(l -> l.startsWith("preload")), "effects loaded: " + host);
        expect(host.subList(switchedOn, host.size()).contains(
                "play ipadhd_en/sound/put.mp3 loop=0 pitch=1 pan=0 gain=1"),
                "the move after the switch is heard: " + host);
    }

    // A host app without the sound methods, in a JVM of its own whose output is read here: the
    // game runs through the whole script, silent, and says so in one line.
    private static void silentHost(String[] args) throws Exception {
        String output = Checks.runChildVm("the silent host's run", args[3], SoundTest.class,
                "silent-host-run", args[1], args[2]);
        List<String> soundLines = Arrays.stream(output.split("\n"))
                .filter(l -> l.contains("Effect") || l.contains("sound is off"))
                .collect(Collectors.toList());
        expectEquals(1, soundLines.size(), "one line about the missing sound: " + soundLines);
        expect(soundLines.get(0).contains("sound is off"), "it says the sound is off");
        expect(soundLines.get(0).contains("JNI_playEffect(Ljava/lang/String;ZFFF)I"),
                "and names the methods it lacks");
    }

    private static void silentHostRun() throws Exception {
        expect(TilmoranEngine.nativeStart(WIDTH, HEIGHT, data.toString(), resources, SEED),
                "the game starts");
        play(SCRIPT);
        TilmoranEngine.nativePause();
        Map<String, Object> store = Store.read(data);
        expectEquals(Boolean.FALSE, store.get(SOUND_KEY), "the script ran to the pause dialog");
        expect(!"".equals(store.get("key_board_info1010")), "cells were put down: " + store);
        expectEquals(List.of(), SoundCalls.getLines(), "no sound call reached the host");
    }

    // --- the two hosts ---

    // The desktop program's sounds for the same script, seed and store.
    private static List<String> desktopSounds(String program, Path desktopData) throws Exception {
        Path script = desktopData.getParent().resolve(desktopData.getFileName() + ".txt");
        Path log = desktopData.getParent().resolve(desktopData.getFileName() + "-sounds.txt");
        Files.writeString(script, String.join("\n", SCRIPT) + "\n");
        Process desktop = new ProcessBuilder(program, "--headless", "--size",
                WIDTH + "x" + HEIGHT, "--seed", Long.toString(SEED), "--ads", "none", "--lang",
                "en", "--input", script.toString(), "--data", desktopData.toString(),
                "--sound-log", log.toString())
                .redirectErrorStream(true)
                .start();
        String output = new String(desktop.getInputStream().readAllBytes(), StandardCharsets.UTF_8);
        expectEquals(0, desktop.waitFor(), "the desktop program's exit status; it said\n" + output);
        List<String> lines = Files.readAllLines(log, StandardCharsets.UTF_8);
        Files.delete(script);
        Files.delete(log);
        return lines;
    }

    // Plays a script as the desktop program's headless run does: commands at the start of a
    // frame until a wait, a wait frame by frame with its last frame cut short, the first
    // command after the first frame.
    private static void play(List<String> script) {
        double waitLeft = 0;
        boolean firstFrameDone = false;
        int next = 0;
        while (true) {
            boolean quit = false;
            while (waitLeft <= 0 && next < script.size()) {
                String[] words = script.get(next).split(" ");
                if (!firstFrameDone && !words[0].equals("wait")) {
                    break;
                }
                next++;
                switch (words[0]) {
                    case "wait": waitLeft = Double.parseDouble(words[1]) - 1e-6; break;
                    case "down": touch(words, 0); break;
                    case "move": touch(words, 1); break;
                    case "up": touch(words, 2); break;
                    case "back": TilmoranEngine.nativeBackKey(); break;
                    case "background": TilmoranEngine.nativePause(); break;
                    case "foreground": TilmoranEngine.nativeResume(); break;
                    case "quit": quit = true; break;
                    default: throw new AssertionError("no script command " + words[0]);
                }
                if (quit) {
                    break;
                }
            }
            if (quit || (next >= script.size() && waitLeft <= 0)) {
                break;
            }
            double left = waitLeft + 1e-6;
            double dt = waitLeft > 0 && left < FRAME ? left : FRAME;
            TilmoranEngine.nativeFrame((float) dt);
            firstFrameDone = true;
            if (waitLeft > 0) {
                waitLeft -= dt;
            }
        }
    }

    private static void touch(String[] words, int phase) {
        float x = Float.parseFloat(words[1]);
        float y = HEIGHT - Float.parseFloat(words[2]);
        switch (phase) {
            case 0: TilmoranEngine.nativeTouchBegan(0, x, y); break;
            case 1: TilmoranEngine.nativeTouchMoved(0, x, y); break;
            default: TilmoranEngine.nativeTouchEnded(0, x, y); break;
        }
    }
}
