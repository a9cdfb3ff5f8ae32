package tilmorantest;

import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;
import java.util.concurrent.atomic.AtomicInteger;

import puzzle.game.quarvel.tilmoran.JNIHelper;

/** What the test's host classes were asked, and how they answer. */
public final class HostCalls {
    private HostCalls() {}

    /** What JNI_showRewardedVideo does. */
    public enum VideoAnswer {
        /** Nothing: the player skipped the video. */
        NONE,
        /** The reward arrives from a thread of the host's own, as an ad network delivers it. */
        COMPLETE_FROM_OWN_THREAD,
    }

    public static volatile boolean videoReady = false;
    public static volatile boolean chineseSimplified = false;
    public static volatile VideoAnswer videoAnswer = VideoAnswer.NONE;
    /** Host methods that throw instead of answering. */
    public static final List<String> throwIn = new ArrayList<>();

    private static final Map<String, AtomicInteger> counts = new ConcurrentHashMap<>();
    private static final List<String> wrongThreads = new ArrayList<>();
    private static final List<Thread> rewardThreads = new ArrayList<>();
    private static volatile Thread mainThread;

    /** The thread that runs the engine; every host call must come from it. */
    public static void setMainThread(Thread thread) {
        mainThread = thread;
    }

    public static void record(String method) {
        counts.computeIfAbsent(method, k -> new AtomicInteger()).incrementAndGet();
        if (Thread.currentThread() != mainThread) {
            synchronized (wrongThreads) {
                wrongThreads.add(method + " on " + Thread.currentThread().getName());
            }
        }
        synchronized (throwIn) {
            if (throwIn.contains(method)) {
                throw new IllegalStateException("the host failed in " + method);
            }
        }
    }

    // For native tests that set the answers through the engine's own JNI calls.
    public static void setVideoReady(boolean ready) {
        videoReady = ready;
    }

    public static void setChineseSimplified(boolean chinese) {
        chineseSimplified = chinese;
    }

    public static int count(String method) {
        AtomicInteger n = counts.get(method);
        return n == null ? 0 : n.get();
    }

    public static List<String> getWrongThreads() {
        synchronized (wrongThreads) {
            return new ArrayList<>(wrongThreads);
        }
    }

    public static void onShowRewardedVideo() {
        if (videoAnswer != VideoAnswer.COMPLETE_FROM_OWN_THREAD) {
            return;
        }
        Thread network = new Thread(() -> JNIHelper.onRewardVideoComplete("reward"), "ad-network");
        synchronized (rewardThreads) {
            rewardThreads.add(network);
        }
        network.start();
    }

    /** Waits for every reward the host sent from its own threads. */
    public static void joinRewardThreads() throws InterruptedException {
        List<Thread> threads;
        synchronized (rewardThreads) {
            threads = new ArrayList<>(rewardThreads);
        }
        for (Thread t : threads) {
            t.join();
        }
    }
}
