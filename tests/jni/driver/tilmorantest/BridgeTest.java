package tilmorantest;

import static tilmorantest.Checks.expect;
import static tilmorantest.Checks.expectEquals;

import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.concurrent.CountDownLatch;

import puzzle.game.quarvel.tilmoran.JNIHelper;
import puzzle.game.quarvel.tilmoran.TilmoranEngine;

/**
 * Drives the game inside this JVM as an Android host would: libtilmoran.so loaded with
 * System.loadLibrary, the glue class's native methods for frames, touches and the back key,
 * the host's JNIHelper callbacks, and the host methods answered by the test's Tilmoran class.
 * The game is watched from outside: the host calls it makes, the back key's answers and the
 * store file it writes at the end of every frame.
 *
 * <p>Usage: BridgeTest SCENARIO RESOURCE_FOLDER WORK_FOLDER [DESKTOP_PROGRAM]. Exit 0 passed,
 * 1 failed.
 */
public final class BridgeTest {
    private static final int WIDTH = 1080;
    private static final int HEIGHT = 1920;
    private static final float FRAME = 1f / 60;

    // Where things are on a 1080 x 1920 view, in design units (origin bottom left). At this
    // size a design unit is a pixel.
    private static final float[] SQUARE_MODE_BUTTON = {540, 720};
    private static final float[] HEX_MODE_BUTTON = {540, 490};
    private static final float[] TRAY_SLOT_0 = {207, 461.7f};
    private static final float[] SQUARE_CELL_0_0 = {90, 744.3f};
    // Between cells (4, 4) and (5, 5): any piece dropped here fits an empty board.
    private static final float[] SQUARE_BOARD_CENTRE = {540, 1194.3f};
    // A picked piece rides this far above the finger.
    private static final float PIECE_LIFT = 200;
    // The watch-video dialog's watch button hangs from 220 below the screen centre.
    private static final float[] WATCH_BUTTON = {540, 700};
    private static final float[] WATCH_CLOSE_BUTTON = {940, 1360};
    // The rating prompt: its fifth star, and the submit button with the store button that
    // replaces it after five stars.
    private static final float[] FIFTH_STAR = {819.5f, 1080};
    private static final float[] RATING_SUBMIT = {540, 720};
    // The play scene's pause button, at the top left.
    private static final float[] PAUSE_BUTTON = {980, 1840};
    // The game-over dialog's more-games and leaderboard buttons, left and right of the sound
    // switch.
    private static final float[] MORE_GAMES_BUTTON = {380, 760};
    private static final float[] LEADERBOARD_BUTTON = {700, 760};

    // A resumed square game whose tray of three 3 x 3 pieces fits nowhere: only the 2 x 2
    // corner at the bottom left is free.
    private static final String STUCK_TRAY = "18,1,0,18,2,1,18,3,2";
    private static final String SINGLES_TRAY = "0,1,0,0,2,1,0,3,2";

    private static String resources;
    private static Path work;
    private static Path data;

    public static void main(String[] args) throws Exception {
        if (args.length < 3) {
            System.err.println("usage: BridgeTest SCENARIO RESOURCES WORK");
            System.exit(2);
        }
        resources = args[1];
        work = Paths.get(args[2]);
        Files.createDirectories(work);
        data = Files.createTempDirectory(work, args[0] + "-");
        HostCalls.setMainThread(Thread.currentThread());
        System.loadLibrary("tilmoran");
        Checks.runAndExit(args[0], data, () -> {
            switch (args[0]) {
                case "calls": calls(); break;
                case "revive": revive(); break;
                case "no-video": noVideo(); break;
                case "callbacks": callbacks(); break;
                case "throwing": throwing(); break;
                case "lifecycle": lifecycle(); break;
                case "back": back(); break;
                case "seeded": seeded(args.length > 3 ? args[3] : null); break;
                case "start-race": startRace(); break;
                case "starts-and-frames": startsAndFrames(); break;
                case "refused-calls": refusedCalls(); break;
                case "refusals-logged-once": refusalsLoggedOnce(args); break;
                default: throw new AssertionError("no scenario " + args[0]);
            }
        });
    }

    // Every host method is called with the signature it declares, on the engine's main thread:
    // the language at launch, the banner when a game starts, the store page from the rating
    // prompt, the video question, the video and the interstitial around a stuck game.
    private static void calls() throws Exception {
        HostCalls.videoReady = true;
        Map<String, Object> store = stuckSquareGame(2);
        // The third launch and the fourth game started: the rating prompt opens with the game.
        store.put("launch_time", 2);
        store.put("find_key_playtimesHEX", 2);
        Store.write(data, store);
        start();
        expect(HostCalls.count("JNI_IsChineseSimplified") >= 1, "language asked at launch");

        tap(HEX_MODE_BUTTON);
        seconds(1);
        expect(HostCalls.count("JNI_showBanner") >= 1, "the banner is shown when a game starts");
        tap(FIFTH_STAR);
        tap(RATING_SUBMIT);
        tap(RATING_SUBMIT);
        expectEquals(1, HostCalls.count("JNI_OpenVoteUs"), "five stars lead to the store page");
        expect(TilmoranEngine.nativeBackKey(), "home from the hex game");
        frames(2);

        openSquare();
        seconds(1);
        expectEquals(1, HostCalls.count("JNI_isRewardedVideoReady"),
                "a stuck game with refreshes left asks whether a video is ready");
        seconds(3);
        tap(WATCH_BUTTON);
        expectEquals(1, HostCalls.count("JNI_showRewardedVideo"), "watch asks for the video");
        tap(WATCH_CLOSE_BUTTON);
        seconds(1);
        expect(HostCalls.count("JNI_showFullScreenAd") >= 1,
                "the game-over dialog after a declined revive shows an interstitial");
        expect(HostCalls.count("JNI_hideBanner") >= 1, "and hides the banner");
        tap(MORE_GAMES_BUTTON);
        tap(LEADERBOARD_BUTTON);
        expectEquals(1, HostCalls.count("JNI_showMoreGames"), "more games opens the host's page");
        expectEquals(1, HostCalls.count("JNI_showLeaderboard"), "and so does the leaderboard");
        expectMainThreadOnly();
    }

    // The whole revive: the no-move banner, the offer, the watch button, the host's video whose
    // reward comes from a thread of its own, and play going on with three single cells. The
    // same reward arriving on the main menu or during the fade into the game changes nothing,
    // and a second one for the same video neither.
    private static void revive() throws Exception {
        HostCalls.videoReady = true;
        HostCalls.videoAnswer = HostCalls.VideoAnswer.COMPLETE_FROM_OWN_THREAD;
        Store.write(data, stuckSquareGame(2));
        start();
        frames(1);
        String onMenu = savedText();
        rewardFromOwnThread("on the menu", true);
        frames(3);
        expectEquals(onMenu, savedText(), "a reward on the menu changes nothing");

        touch(0, SQUARE_MODE_BUTTON);
        frames(2);
        String inFade = savedText();
        rewardFromOwnThread("during the fade", true);
        frames(3);
        expectEquals(inFade, savedText(), "a reward during the fade changes nothing");
        seconds(0.5);
        Map<String, Object> stuck = saved();
        expectEquals(STUCK_TRAY, stuck.get("key_shape_info1010"), "the stuck tray is still there");
        expectEquals(2L, stuck.get("key_store_refresh_time1010"), "no refresh spent");

        // 0.5 s to the no-move banner, 2.5 s on it, then the offer fades in for 0.5 s.
        seconds(3.5);
        expectEquals(0, HostCalls.count("JNI_showRewardedVideo"), "nothing asked before watch");
        tap(WATCH_BUTTON);
        expectEquals(1, HostCalls.count("JNI_showRewardedVideo"), "the watch button asks");
        HostCalls.joinRewardThreads();
        // The reward runs at the start of the next frame; the new pieces then fade in.
        seconds(0.5);
        expectRevivedOnce();
        rewardFromOwnThread("a second time for the same video", false);
        seconds(0.5);
        expectRevivedOnce();

        dragSlot0ToCorner();
        expectPlayGoesOn();
        seconds(1);
        expectEquals(1, HostCalls.count("JNI_showRewardedVideo"), "one video for one revive");
        expectMainThreadOnly();
    }

    // A host that has no video ready, or that lacks JNI_isRewardedVideoReady altogether: the
    // stuck game is over, with no offer of a video.
    private static void noVideo() throws Exception {
        HostCalls.videoReady = false;
        Store.write(data, stuckSquareGame(2));
        start();
        openSquare();
        // The no-move banner leads straight on to the game-over dialog.
        seconds(4.5);
        expectEquals(0, HostCalls.count("JNI_showRewardedVideo"), "no video offered");
        Map<String, Object> store = saved();
        expectEquals(Boolean.TRUE, store.get("key_game_over1010"), "the game is over");
        expectEquals("", store.get("key_shape_info1010"), "nothing revived");
        expectEquals(2L, store.get("key_store_refresh_time1010"), "no refresh spent");
        expect(HostCalls.count("JNI_hideBanner") >= 1, "the game-over dialog is shown");
        expectMainThreadOnly();
    }

    // SendInfo, onRewardVideoReady and onRewardVideoClosed, with every kind of string and with
    // things that are not strings, from several threads while the game runs: nothing changes.
    private static void callbacks() throws Exception {
        Map<String, Object> store = playedOnce();
        store.put("key_board_info1010", "9,9,1");
        store.put("key_shape_info1010", SINGLES_TRAY);
        Store.write(data, store);
        start();
        openSquare();
        seconds(0.5);
        String before = savedText();

        StringBuilder longText = new StringBuilder();
        for (int i = 0; i < 100_000; i++) {
            longText.append((char) ('a' + i % 26));
        }
        String[] strings = {null, "", "h\u00e9llo \u4e16\u754c \ud83c\udfb2 \u0000",
                longText.toString(), "lone \ud800 surrogate"};
        Object[] notStrings = {Integer.valueOf(5), new int[0], new Object()};
        List<Thread> threads = new ArrayList<>();
        for (int t = 0; t < 4; t++) {
            Thread thread = new Thread(() -> {
                for (int round = 0; round < 25; round++) {
                    for (String s : strings) {
                        JNIHelper.SendInfo(s);
                        JNIHelper.onRewardVideoReady(s);
                        JNIHelper.onRewardVideoClosed(s);
                    }
                    for (Object o : notStrings) {
                        JNIHelper.SendInfo(o);
                        JNIHelper.onRewardVideoReady(o);
                        JNIHelper.onRewardVideoClosed(o);
                    }
                }
            }, "host-" + t);
            threads.add(thread);
            thread.start();
        }
        // The game keeps running its frames while the host calls.
        while (threads.stream().anyMatch(Thread::isAlive)) {
            frames(1);
        }
        for (Thread thread : threads) {
            thread.join();
        }
        frames(3);
        expectEquals(before, savedText(), "the callbacks changed nothing");
        dragSlot0ToCorner();
        expectPlayGoesOn();
        expectMainThreadOnly();
    }

    // Host methods that throw: the exception is cleared and logged, the caller gets its
    // failure value, and the game goes on.
    private static void throwing() throws Exception {
        HostCalls.videoReady = true;
        HostCalls.throwIn.addAll(Arrays.asList(
                "JNI_IsChineseSimplified", "JNI_showBanner", "JNI_isRewardedVideoReady"));
        Store.write(data, stuckSquareGame(2));
        start();
        frames(2);
        openSquare();
        seconds(1);
        expect(HostCalls.count("JNI_IsChineseSimplified") >= 1, "language asked");
        expectEquals(1, HostCalls.count("JNI_showBanner"), "banner asked");
        expectEquals(1, HostCalls.count("JNI_isRewardedVideoReady"), "video asked");
        // A question that threw was answered no: no offer, the game is over.
        seconds(4);
        expectEquals(Boolean.TRUE, saved().get("key_game_over1010"), "the game ended");
        expectEquals(0, HostCalls.count("JNI_showRewardedVideo"), "no video offered");
        expect(TilmoranEngine.nativeBackKey(), "back from the play scene goes home");
        frames(2);
        expect(!TilmoranEngine.nativeBackKey(), "back on the menu leaves");
        openSquare();
        expectEquals(2, HostCalls.count("JNI_showBanner"), "the next game asks again");
        expect(TilmoranEngine.nativeBackKey(), "the game is still played");
        expectMainThreadOnly();
    }

    // The back key, going to the background and back, calls from the wrong thread, and the
    // activity created anew on a new rendering thread, which keeps the running game.
    private static void lifecycle() throws Exception {
        // A start that cannot work says so and leaves nothing half started; until a start
        // works, the other calls do nothing.
        String noFiles = work.resolve("no-such-folder").toString();
        expect(!TilmoranEngine.nativeStart(WIDTH, HEIGHT, null, resources), "no data folder");
        expect(!TilmoranEngine.nativeStart(0, HEIGHT, data.toString(), resources), "no view");
        expect(!TilmoranEngine.nativeStart(WIDTH, HEIGHT, data.toString(), noFiles), "no files");
        TilmoranEngine.nativeFrame(FRAME);
        TilmoranEngine.nativeTouchBegan(0, 10, 10);
        TilmoranEngine.nativePause();
        expect(!TilmoranEngine.nativeBackKey(), "nothing to go back to before the start");
        expectEquals("", Store.text(data), "nothing stored before the start");

        start();
        frames(1);
        expect(!TilmoranEngine.nativeBackKey(), "back on the menu leaves");
        touch(0, SQUARE_MODE_BUTTON);
        frames(3);
        expect(TilmoranEngine.nativeBackKey(), "back during the fade is swallowed");
        seconds(0.5);
        expect(TilmoranEngine.nativeBackKey(), "back in the play scene goes home");
        frames(1);
        expect(!TilmoranEngine.nativeBackKey(), "home is the menu");

        openSquare();
        TilmoranEngine.nativePause();
        Map<String, Object> paused = Store.read(data);
        expectEquals(1L, paused.get("launch_time"), "the store is on disk when paused");

        // Only the engine's main thread may drive it.
        boolean[] offThread = new boolean[1];
        Thread stranger = new Thread(() -> {
            offThread[0] = TilmoranEngine.nativeBackKey();
            TilmoranEngine.nativeFrame(FRAME);
        }, "stranger");
        stranger.start();
        stranger.join();
        expect(!offThread[0], "a back key from another thread is refused");

        // A new activity with a new rendering thread starts the engine again.
        Throwable[] failure = new Throwable[1];
        Thread renderer = new Thread(() -> {
            try {
                HostCalls.setMainThread(Thread.currentThread());
                expect(TilmoranEngine.nativeStart(WIDTH, HEIGHT, data.toString(), resources),
                        "the second start succeeds");
                TilmoranEngine.nativeResume();
                frames(2);
                expectEquals(1L, saved().get("launch_time"), "no second launch");
                expect(TilmoranEngine.nativeBackKey(), "the play scene is still running");
                frames(1);
                expect(!TilmoranEngine.nativeBackKey(), "and back led home from it");
            } catch (Throwable t) {
                failure[0] = t;
            }
        }, "renderer-2");
        renderer.start();
        renderer.join();
        if (failure[0] instanceof AssertionError) {
            throw (AssertionError) failure[0];
        }
        if (failure[0] != null) {
            throw new AssertionError(failure[0]);
        }
        expectMainThreadOnly();
    }

    // The back key closes what is on top, as a tap on its way out would: the no-move banner
    // keeps it, the revive offer closes to game over, the game-over dialog goes home and the
    // pause dialog resumes. Only with nothing open does the play scene go home, and the menu
    // then answers that there is nothing to go back to.
    private static void back() throws Exception {
        HostCalls.videoReady = true;
        Store.write(data, stuckSquareGame(2));
        start();
        openSquare();
        // The no-move banner comes 0.5 s after the start and holds 2.5 s.
        seconds(1);
        expect(TilmoranEngine.nativeBackKey(), "the no-move banner takes the key");
        frames(1);
        expectEquals(Boolean.FALSE, saved().get("key_game_over1010"), "and nothing ends");
        seconds(3);
        expect(TilmoranEngine.nativeBackKey(), "back closes the revive offer");
        frames(1);
        expectEquals(Boolean.TRUE, saved().get("key_game_over1010"),
                "declining the revive ends the game");
        expectEquals(0, HostCalls.count("JNI_showRewardedVideo"), "no video asked for");
        seconds(1);
        expect(TilmoranEngine.nativeBackKey(), "back on the game-over dialog goes home");
        frames(2);
        expect(!TilmoranEngine.nativeBackKey(), "and home is the menu");

        openSquare();
        tap(PAUSE_BUTTON);
        seconds(0.5);
        expect(TilmoranEngine.nativeBackKey(), "back on the pause dialog resumes");
        frames(1);
        expect(TilmoranEngine.nativeBackKey(), "the resumed game goes home");
        frames(2);
        expect(!TilmoranEngine.nativeBackKey(), "from the menu");
        expectMainThreadOnly();
    }

    // Started with a seed, the game deals what the desktop program deals with that seed for
    // the same touches: its first tray, seen in the store after one piece is put down (a seed
    // past 2^31, which a Java int could not carry, and one past 32 bits, which is refused).
    private static void seeded(String desktopProgram) throws Exception {
        expect(desktopProgram != null, "the desktop program is named");
        final long seed = 3_000_000_000L;
        Store.write(data, playedOnce());
        // The desktop program's own folder, inside ours so that a passed run removes both.
        Path desktopData = Files.createDirectories(data.resolve("desktop"));
        Files.copy(data.resolve(Store.FILE), desktopData.resolve(Store.FILE));

        expect(!TilmoranEngine.nativeStart(WIDTH, HEIGHT, data.toString(), resources, 1L << 32),
                "a seed past 32 bits is refused");
        expect(TilmoranEngine.nativeStart(WIDTH, HEIGHT, data.toString(), resources, seed),
                "the game starts with a seed");
        frames(1);
        openSquare();
        dragSlotTo(SQUARE_BOARD_CENTRE);
        Map<String, Object> phone = saved();

        Path script = data.resolve("first-move.txt");
        Files.writeString(script, String.join("\n",
                "down " + SQUARE_MODE_BUTTON[0] + " " + SQUARE_MODE_BUTTON[1],
                "up " + SQUARE_MODE_BUTTON[0] + " " + SQUARE_MODE_BUTTON[1],
                "wait 0.5",
                "down " + TRAY_SLOT_0[0] + " " + TRAY_SLOT_0[1],
                "wait 0.2",
                "move " + SQUARE_BOARD_CENTRE[0] + " " + (SQUARE_BOARD_CENTRE[1] - PIECE_LIFT),
                "wait 0.02",
                "up " + SQUARE_BOARD_CENTRE[0] + " " + (SQUARE_BOARD_CENTRE[1] - PIECE_LIFT),
                "wait 0.5",
                "quit", ""));
        Process desktop = new ProcessBuilder(desktopProgram, "--headless", "--size",
                WIDTH + "x" + HEIGHT, "--seed", Long.toString(seed), "--ads", "none", "--lang",
                "en", "--input", script.toString(), "--data", desktopData.toString())
                .redirectErrorStream(true)
                .start();
        String output = new String(desktop.getInputStream().readAllBytes(), "UTF-8");
        expectEquals(0, desktop.waitFor(), "the desktop program's exit status; it said\n" + output);
        Map<String, Object> computer = Store.read(desktopData);

        for (String key : new String[] {"key_shape_info1010", "key_board_info1010"}) {
            expect(!triples(phone.get(key)).isEmpty(), key + " was stored: " + phone);
            expectEquals(computer.get(key), phone.get(key), key + " as the desktop program's");
        }
        expectEquals(2, triples(phone.get("key_shape_info1010")).size(), "one piece was put down");
        expectMainThreadOnly();
    }

    // Eight threads start the engine at the same moment: one game is launched, every start
    // answers yes, and the thread that starts last drives it.
    private static void startRace() throws Exception {
        Store.write(data, playedOnce());
        CountDownLatch ready = new CountDownLatch(8);
        List<Thread> threads = new ArrayList<>();
        boolean[] started = new boolean[8];
        for (int t = 0; t < 8; t++) {
            final int index = t;
            Thread thread = new Thread(() -> {
                ready.countDown();
                try {
                    ready.await();
                } catch (InterruptedException e) {
                    return;
                }
                started[index] = TilmoranEngine.nativeStart(
                        WIDTH, HEIGHT, data.toString(), resources);
            }, "renderer-" + t);
            threads.add(thread);
            thread.start();
        }
        for (Thread thread : threads) {
            thread.join();
        }
        for (int t = 0; t < 8; t++) {
            expect(started[t], "start " + t + " answered yes");
        }
        start();
        expectEquals(1L, saved().get("launch_time"), "one launch");
        expect(!TilmoranEngine.nativeBackKey(), "the menu runs");
        openSquare();
        expect(TilmoranEngine.nativeBackKey(), "and a game from it");
    }

    // Four rendering threads each start the engine again and again and send it frames and
    // touches in between: whichever thread started last is served, the others are refused,
    // and the game comes out of it running, launched once.
    private static void startsAndFrames() throws Exception {
        Store.write(data, playedOnce());
        List<Thread> threads = new ArrayList<>();
        boolean[] refusedStart = new boolean[1];
        for (int t = 0; t < 4; t++) {
            Thread thread = new Thread(() -> {
                for (int round = 0; round < 40; round++) {
                    if (!TilmoranEngine.nativeStart(WIDTH, HEIGHT, data.toString(), resources)) {
                        refusedStart[0] = true;
                    }
                    for (int f = 0; f < 3; f++) {
                        TilmoranEngine.nativeFrame(FRAME);
                    }
                    TilmoranEngine.nativeTouchBegan(0, viewX(SQUARE_MODE_BUTTON),
                            viewY(SQUARE_MODE_BUTTON));
                    TilmoranEngine.nativeFrame(FRAME);
                    TilmoranEngine.nativeTouchCancelled(0, viewX(SQUARE_MODE_BUTTON),
                            viewY(SQUARE_MODE_BUTTON));
                    TilmoranEngine.nativeBackKey();
                }
            }, "renderer-" + t);
            threads.add(thread);
            thread.start();
        }
        for (Thread thread : threads) {
            thread.join();
        }
        expect(!refusedStart[0], "every start answered yes");
        start();
        seconds(0.5);
        expectEquals(1L, saved().get("launch_time"), "one launch");
        // Back until the menu answers that there is nothing left to go back to.
        boolean used = true;
        for (int i = 0; i < 5 && used; i++) {
            used = TilmoranEngine.nativeBackKey();
            seconds(0.5);
        }
        expect(!used, "back reaches the menu");
        openSquare();
        expect(TilmoranEngine.nativeBackKey(), "a game opens from it");
    }

    // A host that sends frames and rewards before the start, and frames and touches from a
    // thread of its own after it.
    static final int REFUSED_BEFORE_START = 5000;
    static final int REFUSED_OFF_THREAD = 5000;

    private static void refusedCalls() throws Exception {
        for (int i = 0; i < REFUSED_BEFORE_START / 2; i++) {
            TilmoranEngine.nativeFrame(FRAME);
            JNIHelper.onRewardVideoComplete("early");
        }
        start();
        Thread stranger = new Thread(() -> {
            for (int i = 0; i < REFUSED_OFF_THREAD / 2; i++) {
                TilmoranEngine.nativeFrame(FRAME);
                TilmoranEngine.nativeTouchBegan(0, 10, 10);
            }
        }, "stranger");
        stranger.start();
        stranger.join();
        frames(2);
        TilmoranEngine.nativePause();
        TilmoranEngine.nativeResume();
        expect(!TilmoranEngine.nativeBackKey(), "the menu still runs");
    }

    // The same host in a JVM of its own, whose output is read here: the refused calls make one
    // line, then one with their count, instead of a line each.
    private static void refusalsLoggedOnce(String[] args) throws Exception {
        String output = Checks.runChildVm("the host's own run",
                System.getProperty("java.class.path"), BridgeTest.class, "refused-calls", args[1],
                args[2]);
        int refusalLines = 0;
        int countLines = 0;
        for (String line : output.split("\n")) {
            refusalLines += line.contains("refused calls are counted") ? 1 : 0;
            countLines += line.contains("glue calls refused so far") ? 1 : 0;
        }
        expectEquals(1, refusalLines, "one line for the first refused call");
        expectEquals(1, countLines, "one line with the count");
        String total = (REFUSED_BEFORE_START + REFUSED_OFF_THREAD) + " glue calls refused so far";
        expect(output.contains(total), "the count is every refused call: " + total);
    }

    // --- the host's side of the engine ---

    // Starts the game; the menu comes in with the first frame.
    private static void start() {
        expect(TilmoranEngine.nativeStart(WIDTH, HEIGHT, data.toString(), resources),
                "the game starts");
        frames(1);
    }

    // What the game has saved, as the host finds it on disk: the store's writer thread takes
    // each frame's commit to the disk in its own time, and pausing (as Android does before it
    // may end the process) waits for it. The game then goes on as before.
    private static String savedText() throws Exception {
        TilmoranEngine.nativePause();
        String text = Store.text(data);
        TilmoranEngine.nativeResume();
        return text;
    }

    private static Map<String, Object> saved() throws Exception {
        TilmoranEngine.nativePause();
        Map<String, Object> values = Store.read(data);
        TilmoranEngine.nativeResume();
        return values;
    }

    private static void frames(int n) {
        for (int i = 0; i < n; i++) {
            TilmoranEngine.nativeFrame(FRAME);
        }
    }

    private static void seconds(double s) {
        frames((int) Math.ceil(s * 60 - 1e-6));
    }

    private static float viewX(float[] design) {
        return design[0];
    }

    private static float viewY(float[] design) {
        return HEIGHT - design[1];
    }

    private static void touch(int id, float[] at) {
        TilmoranEngine.nativeTouchBegan(id, viewX(at), viewY(at));
        frames(1);
        TilmoranEngine.nativeTouchEnded(id, viewX(at), viewY(at));
    }

    private static void tap(float[] at) {
        touch(0, at);
        frames(1);
    }

    private static void openSquare() {
        tap(SQUARE_MODE_BUTTON);
        seconds(0.5);
    }

    // Picks the piece in the first slot and lets it down on the bottom-left cell.
    private static void dragSlot0ToCorner() {
        dragSlotTo(SQUARE_CELL_0_0);
    }

    // Picks the piece in the first slot and lets it down with its middle over `cell`.
    private static void dragSlotTo(float[] cell) {
        TilmoranEngine.nativeTouchBegan(0, viewX(TRAY_SLOT_0), viewY(TRAY_SLOT_0));
        seconds(0.2);
        float[] finger = {cell[0], cell[1] - PIECE_LIFT};
        TilmoranEngine.nativeTouchMoved(0, viewX(finger), viewY(finger));
        frames(1);
        TilmoranEngine.nativeTouchEnded(0, viewX(finger), viewY(finger));
        // The square board is stored when the drop's clear step runs, 0.25 s later.
        seconds(0.5);
    }

    // One reward, from a thread of the host's own. Where a reward is dropped, a second one from
    // a host whose declaration passes something that is not a string must be dropped too.
    private static void rewardFromOwnThread(String when, boolean alsoNotAString)
            throws InterruptedException {
        Thread network = new Thread(() -> {
            JNIHelper.onRewardVideoComplete(when);
            if (alsoNotAString) {
                JNIHelper.onRewardVideoComplete((Object) Integer.valueOf(1));
            }
        }, "ad-network");
        network.start();
        network.join();
    }

    // --- store contents ---

    private static Map<String, Object> playedOnce() {
        Map<String, Object> store = new LinkedHashMap<>();
        store.put("find_key_playtimes1010", 1);
        store.put("key_game_over1010", false);
        store.put("key_store_score1010", 0);
        return store;
    }

    private static Map<String, Object> stuckSquareGame(int refreshes) {
        Map<String, Object> store = playedOnce();
        StringBuilder board = new StringBuilder();
        for (int row = 0; row < 10; row++) {
            for (int col = 0; col < 10; col++) {
                if (row > 1 || col > 1) {
                    board.append(board.length() == 0 ? "" : ",");
                    board.append(row).append(',').append(col).append(",1");
                }
            }
        }
        store.put("key_board_info1010", board.toString());
        store.put("key_shape_info1010", STUCK_TRAY);
        store.put("key_store_refresh_time1010", refreshes);
        return store;
    }

    private static List<int[]> triples(Object record) {
        List<int[]> out = new ArrayList<>();
        if (!(record instanceof String) || ((String) record).isEmpty()) {
            return out;
        }
        String[] parts = ((String) record).split(",");
        for (int i = 0; i + 2 < parts.length; i += 3) {
            out.add(new int[] {Integer.parseInt(parts[i]), Integer.parseInt(parts[i + 1]),
                    Integer.parseInt(parts[i + 2])});
        }
        return out;
    }

    private static void expectRevivedOnce() throws Exception {
        Map<String, Object> store = saved();
        expectEquals(Boolean.FALSE, store.get("key_game_over1010"), "the game goes on");
        expectEquals(1L, store.get("key_store_refresh_time1010"), "exactly one refresh spent");
        List<int[]> tray = triples(store.get("key_shape_info1010"));
        expectEquals(3, tray.size(), "a tray of three pieces: " + store.get("key_shape_info1010"));
        for (int[] piece : tray) {
            expectEquals(0, piece[0], "every revived piece is a single cell");
        }
    }

    private static void expectPlayGoesOn() throws Exception {
        Map<String, Object> store = saved();
        expectEquals(2, triples(store.get("key_shape_info1010")).size(), "two pieces left: " + store.get("key_shape_info1010"));
        boolean placed = false;
        for (int[] cell : triples(store.get("key_board_info1010"))) {
            placed |= cell[0] == 0 && cell[1] == 0;
        }
        expect(placed, "a single cell was placed in the corner: " + store.get("key_board_info1010"));
        expectEquals(2, triples(store.get("key_shape_info1010")).size(), "two pieces left: " + store.get("key_shape_info1010"));
    }

    private static void expectMainThreadOnly() {
        expectEquals(List.of(), HostCalls.getWrongThreads(), "host calls off the main thread");
    }
}
