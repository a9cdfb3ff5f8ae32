package tilmorantest;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Comparator;
import java.util.stream.Stream;

/** What every driver of the bridge tests shares: its checks, and how a scenario ends. */
final class Checks {
    private Checks() {}

    interface Scenario {
        void run() throws Exception;
    }

    /**
     * Runs a scenario and ends the VM with its verdict: 0 passed, 1 failed, with the reason and
     * where on stdout (CTest shows it). A failed run keeps its store folder for a look; a
     * passed one leaves nothing behind.
     */
    static void runAndExit(String name, Path data, Scenario scenario) throws Exception {
        try {
            scenario.run();
        } catch (AssertionError e) {
            System.out.println("FAILED: " + e.getMessage());
            e.printStackTrace(System.out);
            System.exit(1);
        }
        deleteFolder(data);
        System.out.println("passed: " + name);
        System.exit(0);
    }

    /** What a child VM printed (stdout and stderr together), once it ended with 0. */
    static String runChildVm(String what, String classPath, Class<?> mainClass, String... args)
            throws Exception {
        List<String> command = new ArrayList<>(Arrays.asList(
                Paths.get(System.getProperty("java.home"), "bin", "java").toString(),
                "-Xcheck:jni", "-Djava.library.path=" + System.getProperty("java.library.path"),
                "-cp", classPath, mainClass.getName()));
        command.addAll(Arrays.asList(args));
        Process process = new ProcessBuilder(command).redirectErrorStream(true).start();
        String output = new String(process.getInputStream().readAllBytes(), StandardCharsets.UTF_8);
        int status = process.waitFor();
        System.out.println("--- " + what + " ---");
        System.out.println(output.length() > 20000 ? output.substring(0, 20000) : output);
        System.out.println("--- end of " + what + " ---");
        expectEquals(0, status, what + " passed");
        return output;
    }

    static void deleteFolder(Path folder) throws IOException {
        try (Stream<Path> files = Files.walk(folder)) {
            files.sorted(Comparator.reverseOrder()).forEach(p -> p.toFile().delete());
        }
    }

    static void expect(boolean condition, String what) {
        if (!condition) {
            throw new AssertionError(what);
        }
    }

    static void expectEquals(Object expected, Object actual, String what) {
        if (expected == null ? actual != null : !expected.equals(actual)) {
            throw new AssertionError(what + ": expected <" + expected + "> but was <" + actual + ">");
        }
    }
}
