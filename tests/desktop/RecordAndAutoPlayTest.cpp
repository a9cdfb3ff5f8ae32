// --record and --autoplay as a user runs them: a window session under Xvfb driven by xdotool
// and replayed headless, a recorded session that is killed, the automatic player running in a
// window round after round, and a touch that takes over from it.
#include "rules/BoardRules.h"
#include "rules/GameRecord.h"
#include "tests/desktop/ProgramRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace desktoptest {
namespace {

const std::string kProgram = TILMORAN_EXE;
using testsupport::readFile;

// Window and design sizes of the window sessions: 540 × 960 pixels show the 1080 × 1920 design.
constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;
constexpr double kDesignPerPixel = 2.0;
constexpr double kDesignHeight = 1920;

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        out.push_back(word);
    return out;
}

// The flags the recording's first line names.
std::vector<std::string> replayFlags(const std::string& recording) {
    const std::string first = recording.substr(0, recording.find('\n'));
    const std::string marker = " recording: ";
    const auto at = first.find(marker);
    if (first.rfind("# tilmoran ", 0) != 0 || at == std::string::npos)
        return {};
    return words(first.substr(at + marker.size()));
}

// The store's lines but the launch count, which a replay on another folder counts anew.
std::string storeWithoutLaunchCount(const std::string& folder) {
    std::string out;
    for (const std::string& line : lines(readFile(folder + "/UserDefault.json")))
        if (line.find("\"launch_time\"") == std::string::npos)
            out += line + "\n";
    return out;
}

// One store value as its JSON text ("" when absent).
std::string storeValue(const std::string& folder, const std::string& key) {
    for (const std::string& line : lines(readFile(folder + "/UserDefault.json"))) {
        const auto at = line.find("\"" + key + "\" : ");
        if (at != std::string::npos) {
            std::string value = line.substr(at + key.size() + 5);
            if (!value.empty() && value.back() == ',')
                value.pop_back();
            return value;
        }
    }
    return "";
}

// The game time after the last touch of a recording.
double getQuietTimeAtTheEnd(const std::string& recording) {
    double quiet = 0;
    for (const std::string& line : lines(recording)) {
        const std::vector<std::string> w = words(line);
        if (w.size() == 2 && w[0] == "wait")
            quiet += std::stod(w[1]);
        else if (!w.empty() && (w[0] == "down" || w[0] == "move" || w[0] == "up"))
            quiet = 0;
    }
    return quiet;
}

RunResult replayHeadless(const std::string& recording, const std::string& dataDir) {
    std::vector<std::string> args = {kProgram,  "--headless", "--input",
                                     recording, "--data",     dataDir};
    const std::vector<std::string> flags = replayFlags(readFile(recording));
    args.insert(args.end(), flags.begin(), flags.end());
    return runProgram(args);
}

// The touches of a session as xdotool commands in window pixels: the automatic player's own
// headless recording of a few moves says where the menu's button, the tray and the board are,
// and its waits before each touch how long the game took to be ready for it.
std::string xdotoolGestures(const std::string& plan) {
    std::ostringstream out;
    double waited = 0;
    for (const std::string& line : lines(plan)) {
        const std::vector<std::string> w = words(line);
        if (w.size() == 2 && w[0] == "wait") {
            waited += std::stod(w[1]);
            continue;
        }
        if (w.size() != 3 || (w[0] != "down" && w[0] != "move" && w[0] != "up"))
            continue;
        const int x = int(std::stod(w[1]) / kDesignPerPixel + 0.5);
        const int y = int((kDesignHeight - std::stod(w[2])) / kDesignPerPixel + 0.5);
        const std::string to =
            "xdotool mousemove --window \"$wid\" " + std::to_string(x) + " " + std::to_string(y);
        if (w[0] == "down")
            // What the last touch set off (a fade, a clear, a tutorial step) with time to spare.
            out << "sleep " << waited + 0.7 << "\n" << to << "\nxdotool mousedown 1\nsleep 0.3\n";
        else if (w[0] == "move")
            out << to << "\nsleep 0.03\n";
        else
            out << to << "\nxdotool mouseup 1\n";
        waited = 0;
    }
    return out.str();
}

class RecordAndAutoPlay : public ::testing::Test {
protected:
    void SetUp() override {
        xvfb = findOnPath("xvfb-run");
        if (xvfb.empty())
            GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb)";
        if (findOnPath("xdotool").empty())
            GTEST_SKIP() << "xdotool is not installed (Debian package xdotool)";
    }

    // Runs a shell script under a fresh X server; PROGRAM names the program in it, and
    // `window` waits for its window (up to WINDOW_WAIT seconds) and sets wid. The whole session
    // has a limit too, so a program that never shows a window fails the test with a message
    // instead of holding the suite.
    RunResult runUnderX(const std::string& script, std::vector<std::string> env = {}) {
        const std::string path = dir.write(
            "session.sh", "#!/bin/sh\nset -e\n"
                          "window() {\n"
                          "    wid=$(timeout \"${WINDOW_WAIT:-30}\" xdotool search --sync "
                          "--onlyvisible --name '^Tilmoran$' | head -n 1)\n"
                          "    if [ -z \"$wid\" ]; then\n"
                          "        echo \"no window named Tilmoran appeared within "
                          "${WINDOW_WAIT:-30} s\" >&2\n"
                          "        kill -KILL $pid 2>/dev/null || true\n"
                          "        exit 1\n"
                          "    fi\n"
                          "}\n" +
                              script);
        env.insert(env.end(), {"SDL_AUDIODRIVER=dummy", "PROGRAM=" + kProgram,
                               "LSAN_OPTIONS=suppressions=" WINDOW_SYSTEM_SUPPRESSIONS});
        return runProgram({findOnPath("timeout"), "-k", "5", "240", xvfb, "-a", "-s",
                           "-screen 0 1024x1024x24", "/bin/sh", path},
                          env);
    }

    // A window session that plays the gestures and ends with the signal.
    std::string windowSession(const std::string& flags, const std::string& gestures,
                              const char* signal) {
        return "\"$PROGRAM\" " + flags +
               " &\n"
               "pid=$!\n"
               "window\n"
               "sleep 1\n" +
               gestures +
               // Let the last move's clear and checks run out before the end.
               "sleep 3\n"
               "kill -" +
               signal + " $pid\nwait $pid || true\n";
    }

    std::string xvfb;
    TempDir dir;
};

// A program that makes no window anyone can see (SDL's dummy video driver) fails the session
// at the window's time limit, saying so, instead of waiting for the window for ever.
TEST_F(RecordAndAutoPlay, AWindowThatNeverAppearsFailsTheSessionWithAMessage) {
    const RunResult session = runUnderX(windowSession("--data " + dir.file("data"), "", "TERM"),
                                        {"SDL_VIDEODRIVER=dummy", "WINDOW_WAIT=2"});
    EXPECT_NE(session.exitCode, 0) << session.output;
    EXPECT_NE(session.output.find("no window named Tilmoran appeared within 2 s"),
              std::string::npos)
        << session.output;
}

TEST_F(RecordAndAutoPlay, AWindowSessionOfClicksAndDragsReplaysHeadlessToTheSameStore) {
    // Where to click: the automatic player's first moves from a fresh folder with this seed, the
    // tutorial's two guided drops among them, then moves of the game after it.
    const std::string plan = dir.file("plan.txt");
    RunResult planned = runProgram({kProgram, "--headless", "--autoplay", "6", "--seed", "21",
                                    "--record", plan, "--data", dir.file("plan-data")});
    ASSERT_EQ(planned.exitCode, 0) << planned.output;
    const std::string gestures = xdotoolGestures(readFile(plan));
    ASSERT_GE(countOccurrences(gestures, "mousedown"), 6) << readFile(plan);

    const std::string size = std::to_string(kWindowWidth) + "x" + std::to_string(kWindowHeight);
    const std::string ended = dir.file("ended.txt");
    const std::string killed = dir.file("killed.txt");
    RunResult session = runUnderX(windowSession("--size " + size + " --seed 21 --record " + ended +
                                                    " --data " + dir.file("window-data"),
                                                gestures, "TERM") +
                                  windowSession("--size " + size + " --seed 21 --record " + killed +
                                                    " --data " + dir.file("killed-data"),
                                                gestures, "KILL"));
    ASSERT_EQ(session.exitCode, 0) << session.output;

    const std::string recording = readFile(ended);
    const std::vector<std::string> flags = replayFlags(recording);
    const std::string flagText = " " + [&] {
        std::string s;
        for (const std::string& f : flags)
            s += f + " ";
        return s;
    }();
    EXPECT_NE(flagText.find(" --size " + size + " "), std::string::npos) << recording;
    EXPECT_NE(flagText.find(" --seed 21 "), std::string::npos) << recording;
    EXPECT_NE(flagText.find(" --lang "), std::string::npos) << recording;
    EXPECT_NE(flagText.find(" --video ready "), std::string::npos) << recording;
    EXPECT_NE(flagText.find(" --ads shown "), std::string::npos) << recording;
    EXPECT_NE(recording.find(" 0.1.0 "), std::string::npos) << "the version";
    EXPECT_GE(countOccurrences(recording, "\ndown "), 6) << recording;
    EXPECT_GT(countOccurrences(recording, "\nmove "), 6) << recording;

    // The session placed pieces: the square game holds a board and a saved tray.
    const std::string windowData = dir.file("window-data");
    EXPECT_NE(storeValue(windowData, "key_shape_info1010"), "\"\"");
    EXPECT_NE(storeValue(windowData, "key_shape_info1010"), "");

    RunResult replay = replayHeadless(ended, dir.file("replay-data"));
    ASSERT_EQ(replay.exitCode, 0) << replay.output;
    EXPECT_EQ(storeWithoutLaunchCount(dir.file("replay-data")),
              storeWithoutLaunchCount(windowData));

    // Killed: what reached the disk replays to the board the killed program left.
    const std::string killedData = dir.file("killed-data");
    ASSERT_NE(storeValue(killedData, "key_board_info1010"), "\"\"") << "no board to compare";
    RunResult killedReplay = replayHeadless(killed, dir.file("killed-replay"));
    ASSERT_EQ(killedReplay.exitCode, 0) << killedReplay.output;
    for (const char* key : {"key_board_info1010", "key_shape_info1010", "key_store_score1010"})
        EXPECT_EQ(storeValue(dir.file("killed-replay"), key), storeValue(killedData, key)) << key;
}

// A store where both modes are past their tutorial and hold a board with no room left, so each
// game ends as soon as it is resumed.
void writeFullBoards(const std::string& folder) {
    std::ostringstream store;
    store << "{\n  \"launch_time\" : 1";
    for (const game::BoardRules* rules : {&game::getSquareRules(), &game::getHexRules()}) {
        const std::string name = rules->gameName;
        std::vector<game::BoardRecordCell> cells;
        int colour = 0;
        for (const hexPosition& cell : rules->geometry->cells)
            cells.push_back({cell.row, cell.col, 1 + colour++ % 6});
        store << ",\n  \"find_key_playtimes" << name << "\" : 1"
              << ",\n  \"key_game_over" << name << "\" : false"
              << ",\n  \"key_store_score" << name << "\" : 100"
              << ",\n  \"key_board_info" << name << "\" : \""
              << game::encodeIntList(game::makeBoardRecord(cells)) << "\""
              << ",\n  \"key_shape_info" << name << "\" : \""
              << game::encodeIntList(game::makeTrayRecord({{1, 2, 0}, {2, 3, 1}, {3, 4, 2}}))
              << "\"";
    }
    store << "\n}\n";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/UserDefault.json") << store.str();
}

TEST_F(RecordAndAutoPlay, TheAutomaticPlayerGoesThroughAGameOverAndANewGameInEachModeInAMinute) {
    const std::string data = dir.file("data");
    writeFullBoards(data);
    const std::string minute = dir.write("minute.txt", "wait 60\n");
    // With seed 19 the new square game ends at about 30 s, which leaves the hex board's game
    // over and new game well inside the minute.
    RunResult run = runUnderX("\"$PROGRAM\" --size 360x640 --seed 19 --ads none --video none "
                              "--autoplay --input " +
                              minute + " --data " + data + "\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // In order: each mode's game over, then a new game of that mode.
    for (const std::string mode : {"1010", "HEX"}) {
        const auto over = run.output.find(mode + ": game over");
        ASSERT_NE(over, std::string::npos) << mode << "\n" << run.output;
        EXPECT_NE(run.output.find(mode + ": a new game", over), std::string::npos) << mode << "\n"
                                                                                   << run.output;
    }
    // The game was played, not only ended: a new game scored.
    EXPECT_GT(countOccurrences(run.output, ": game over with"), 2) << run.output;
}

TEST_F(RecordAndAutoPlay, AClickOrAKeyInTheWindowTakesOverFromTheAutomaticPlayer) {
    const std::string clicked = dir.file("clicked.txt");
    const std::string keyed = dir.file("keyed.txt");
    // A click on the top of the screen, where nothing of the game is, and a key of no meaning.
    const auto session = [&](const std::string& recording, const std::string& input) {
        return "\"$PROGRAM\" --size 360x640 --seed 5 --autoplay --record " + recording +
               " --data " + recording + "-data" +
               " &\n"
               "pid=$!\n"
               "window\n"
               "sleep 7\n" +
               input +
               "\nsleep 3\n"
               "kill -TERM $pid\nwait $pid || true\n";
    };
    RunResult run =
        runUnderX(session(clicked, "xdotool mousemove --window \"$wid\" 180 3 click 1") +
                  session(keyed, "xdotool key --window \"$wid\" space"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(countOccurrences(run.output, "control is back with the player"), 2) << run.output;

    // It played before the click, and after it nothing but the click itself.
    const std::string text = readFile(clicked);
    const auto click = text.rfind("\ndown ");
    ASSERT_NE(click, std::string::npos) << text;
    EXPECT_GE(countOccurrences(text.substr(0, click), "\nup "), 3) << text;
    EXPECT_EQ(countOccurrences(text.substr(click), "up "), 1) << text.substr(click);
    const std::vector<std::string> tap =
        words(text.substr(click, text.find('\n', click + 1) - click));
    ASSERT_EQ(tap.size(), 3u);
    EXPECT_NEAR(std::stod(tap[2]), kDesignHeight - 3 * 3, 3) << "the click's place";

    // The three seconds before the end pass without a touch of its own, after either.
    for (const std::string& recording : {clicked, keyed}) {
        const std::string played = readFile(recording);
        EXPECT_GE(countOccurrences(played, "\nup "), 3) << played;
        EXPECT_GT(getQuietTimeAtTheEnd(played), 2.5) << played;
    }
}

TEST(AutoPlayHeadless, PlaysNMovesAsFastAsItCanAndSaysHowFast) {
    TempDir dir;
    RunResult r = runProgram(
        {kProgram, "--headless", "--autoplay", "40", "--seed", "3", "--data", dir.file("data")});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("autoplay: 40 moves in "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(" moves per second"), std::string::npos) << r.output;
    // Past the tutorial and into the square game, whose board the store now holds.
    EXPECT_NE(storeValue(dir.file("data"), "key_shape_info1010"), "\"\"");
}

TEST(AutoPlayHeadless, ATouchOfThePlayerTakesOverAndNothingIsPlayedAfterIt) {
    TempDir dir;
    // The tap lands on the top of the screen, where nothing of the game is.
    const std::string script = dir.write("touch.txt", "wait 12\ndown 540 1900\nup 540 1900\n"
                                                      "wait 8\n");
    const std::string recording = dir.file("rec.txt");
    RunResult r = runProgram({kProgram, "--headless", "--autoplay", "--seed", "4", "--input",
                              script, "--record", recording, "--data", dir.file("data")});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(countOccurrences(r.output, "control is back with the player"), 1) << r.output;
    const std::string text = readFile(recording);
    const auto tap = text.find("down 540 1900\n");
    ASSERT_NE(tap, std::string::npos) << text;
    EXPECT_GE(countOccurrences(text.substr(0, tap), "\nup "), 4) << "it played before";
    const std::string after = text.substr(tap);
    EXPECT_EQ(countOccurrences(after, "down "), 1) << after;
    EXPECT_EQ(countOccurrences(after, "up "), 1) << after;
    // What it played replays to the same store.
    RunResult replay = replayHeadless(recording, dir.file("replay"));
    ASSERT_EQ(replay.exitCode, 0) << replay.output;
    EXPECT_EQ(storeWithoutLaunchCount(dir.file("replay")),
              storeWithoutLaunchCount(dir.file("data")));
}

TEST(RecordFlags, HelpDescribesThemAndBadOnesAreRefused) {
    const RunResult help = runProgram({kProgram, "--help"});
    for (const char* flag : {"--record FILE", "--autoplay [N]", "moves per second"})
        EXPECT_NE(help.output.find(flag), std::string::npos) << flag;

    TempDir dir;
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* mentions;
    };
    const std::vector<Case> cases = {
        {{"--record"}, 2, "--record"},
        {{"--autoplay", "0"}, 2, "--autoplay"},
        {{"--headless", "--record", dir.file("no/such/folder/rec.txt")}, 1, "cannot write"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {kProgram, "--data", dir.file("data")};
        args.insert(args.end(), c.args.begin(), c.args.end());
        RunResult r = runProgram(args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.mentions << "\n" << r.output;
        EXPECT_NE(r.output.find(c.mentions), std::string::npos) << r.output;
    }
}

} // namespace
} // namespace desktoptest
