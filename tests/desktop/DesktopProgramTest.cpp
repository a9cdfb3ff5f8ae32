// The tilmoran program as a user runs it: flags, scripts, screenshots, a window, installation.
#include "tests/desktop/ProgramRunner.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace desktoptest {
namespace {

// The program with the game, and the same host around the engine demo, whose buttons and
// store keys the host's own checks use.
const std::string kProgram = TILMORAN_EXE;
const std::string kDemo = TILMORAN_DEMO_EXE;

using testsupport::readFile;

TEST(DesktopProgram, HelpAndVersionAnswerAndLeave) {
    RunResult help = runProgram({kProgram, "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.output.rfind("Usage: tilmoran", 0), 0u) << help.output;
    for (const char* flag : {"--size", "--data", "--lang", "--seed", "--video", "--ads",
                             "--headless", "--input", "--version", "shot FILE.png"})
        EXPECT_NE(help.output.find(flag), std::string::npos) << flag;

    RunResult version = runProgram({kProgram, "--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output, "tilmoran 0.1.0\n");
}

TEST(DesktopProgram, BadFlagsAreRefusedWithTheirName) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    const std::vector<Case> cases = {
        {{"--size", "540"}, "--size"},
        {{"--size", "0x960"}, "--size"},
        {{"--size", "540x960x2"}, "--size"},
        {{"--lang", "fr"}, "--lang"},
        {{"--video", "maybe"}, "--video"},
        {{"--ads", "hidden"}, "--ads"},
        {{"--seed", "-3"}, "--seed"},
        {{"--seed"}, "--seed"},
        {{"--bogus"}, "--bogus"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {kProgram};
        args.insert(args.end(), c.args.begin(), c.args.end());
        RunResult r = runProgram(args);
        EXPECT_EQ(r.exitCode, 2) << c.mentions;
        EXPECT_NE(r.output.find(c.mentions), std::string::npos) << r.output;
    }
}

TEST(DesktopProgram, HeadlessScriptTouchesWaitsAndSavesScreenshots) {
    TempDir dir;
    const std::string shot = dir.file("after-tap.png");
    // The demo's button sits at (540, 780) in design units and counts taps in the store.
    const std::string script = dir.write("journey.txt", "# tap the button twice\n"
                                                        "wait 0.2\n"
                                                        "down 540 780\n"
                                                        "up 540 780\n"
                                                        "wait 0.1\n"
                                                        "down 540 780\n"
                                                        "move 545 785\n"
                                                        "up 545 785\n"
                                                        "background\n"
                                                        "foreground\n"
                                                        "wait 0.5   # let the counter settle\n"
                                                        "shot " +
                                                            shot + "\n");
    RunResult r = runProgram(
        {kDemo, "--headless", "--size", "270x480", "--input", script, "--data", dir.file("data")});
    ASSERT_EQ(r.exitCode, 0) << r.output;

    SDL_Surface* image = IMG_Load(shot.c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_EQ(image->w, 270);
    EXPECT_EQ(image->h, 480);
    SDL_FreeSurface(image);
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);

    // The end of the script leaves as an exit does: the store reached the disk.
    const std::string store = readFile(dir.file("data/UserDefault.json"));
    EXPECT_NE(store.find("\"demo_taps\" : 2"), std::string::npos) << store;
}

// Headless game time still moves 1/60 s a frame: half a second is thirty frames, each logged
// with its number, its end, its cost and whether it was drawn (headless draws only shots).
TEST(DesktopProgram, TheFrameLogHasALinePerFrame) {
    TempDir dir;
    const std::string script = dir.write("half.txt", "wait 0.5\nquit\n");
    const std::string log = dir.file("frames.txt");
    RunResult r = runProgram({kProgram, "--headless", "--input", script, "--data", dir.file("data"),
                              "--frame-log", log});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::istringstream lines(readFile(log));
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        unsigned long long frame = 0;
        long long end = 0;
        double micros = -1;
        int drawn = -1;
        std::istringstream fields(line);
        ASSERT_TRUE(fields >> frame >> end >> micros >> drawn) << line;
        EXPECT_EQ(frame, unsigned(count));
        EXPECT_GT(end, 0);
        EXPECT_GE(micros, 0);
        EXPECT_EQ(drawn, 0);
    }
    EXPECT_EQ(count, 30);

    RunResult bad = runProgram({kProgram, "--headless", "--input", script, "--data",
                                dir.file("data"), "--frame-log", dir.file("no/such/frames.txt")});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.output.find("frame log"), std::string::npos) << bad.output;
}

TEST(DesktopProgram, TheGameStartsOnItsMenuInEitherLanguage) {
    for (const char* lang : {"en", "zh"}) {
        TempDir dir;
        const std::string shot = dir.file("menu.png");
        const std::string script = dir.write("menu.txt", "wait 0.5\nshot " + shot + "\n");
        RunResult r = runProgram({kProgram, "--headless", "--lang", lang, "--seed", "7", "--input",
                                  script, "--data", dir.file("data")});
        ASSERT_EQ(r.exitCode, 0) << lang << "\n" << r.output;
        SDL_Surface* image = IMG_Load(shot.c_str());
        ASSERT_NE(image, nullptr) << IMG_GetError();
        EXPECT_EQ(image->w, 540);
        EXPECT_EQ(image->h, 960);
        SDL_FreeSurface(image);
        EXPECT_GT(std::filesystem::file_size(shot), 5000u) << lang;
        std::filesystem::copy_file(shot, std::string(DESKTOP_OUTPUT_DIR) + "/menu-" + lang + ".png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

TEST(DesktopProgram, ABadScriptLineStopsTheRunNamingTheLine) {
    struct Case {
        std::string script;
        int line;
    };
    const std::vector<Case> cases = {
        {"wait 1\njump 3 4\n", 2},
        {"# fine\n\ndown 10\n", 3},
        {"down 1 2 3\n", 1},
        {"move x 2\n", 1},
        {"wait -1\n", 1},
        {"wait soon\n", 1},
        {"shot picture.jpg\n", 1},
        {"quit now\n", 1},
        {"wait 0\nwait 0\nwait 0\nshot\n", 4},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string script = dir.write("bad.txt", c.script);
        RunResult r =
            runProgram({kProgram, "--headless", "--input", script, "--data", dir.file("data")});
        EXPECT_NE(r.exitCode, 0) << c.script;
        EXPECT_NE(r.output.find("line " + std::to_string(c.line) + ":"), std::string::npos)
            << c.script << "\n"
            << r.output;
    }

    TempDir dir;
    RunResult missing = runProgram(
        {kProgram, "--headless", "--input", dir.file("absent.txt"), "--data", dir.file("data")});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.output.find("absent.txt"), std::string::npos);
}

// Scripts as a careless or hostile user hands them over: each is refused with its line and a
// message that says what is wrong, and nothing of the file's raw bytes reaches the terminal.
TEST(DesktopProgram, HostileScriptsAreRefusedWithClearMessages) {
    struct Case {
        const char* name;
        std::string script;
        int line;
        const char* says;
    };
    const std::string nul("wait 1\ndown 1\0 2\n", 16);
    const std::vector<Case> cases = {
        // A finite double that is infinity as the float the engine keeps.
        {"past the float range", "down 540 " + std::string(40, '9') + "\n", 1, "plain decimal"},
        {"an exponent", "down 1e39 500\n", 1, "plain decimal"},
        {"hexadecimal", "wait 0\nmove 0x10 20\n", 2, "plain decimal"},
        {"hexadecimal seconds", "wait 0x1p3\n", 1, "plain decimal"},
        {"infinity spelt out", "wait inf\n", 1, "plain decimal"},
        {"a byte-order mark", "\xEF\xBB\xBFwait 1\n", 1, "byte-order mark"},
        {"a NUL byte", nul, 2, "NUL"},
        {"binary garbage", "wait 1\n\xff\xfe\x80garbage\n", 2, "not UTF-8"},
        {"a terminal escape", "\x1b]0;owned\x07\n", 1, "control character"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string script = dir.write("hostile.txt", c.script);
        RunResult r =
            runProgram({kProgram, "--headless", "--input", script, "--data", dir.file("data")});
        EXPECT_EQ(r.exitCode, 2) << c.name << "\n" << r.output;
        EXPECT_NE(r.output.find("line " + std::to_string(c.line) + ": "), std::string::npos)
            << c.name << "\n"
            << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.name << "\n" << r.output;
        for (const unsigned char ch : r.output)
            ASSERT_TRUE(ch == '\n' || (ch >= 0x20 && ch < 0x7f))
                << c.name << ": a raw byte " << int(ch) << " reached the terminal";
    }

    // A folder given as the script is not an empty script.
    TempDir dir;
    RunResult folder =
        runProgram({kProgram, "--headless", "--input", dir.path(), "--data", dir.file("data")});
    EXPECT_EQ(folder.exitCode, 2) << folder.output;
    EXPECT_NE(folder.output.find("is a folder"), std::string::npos) << folder.output;

    // Plain decimals, signed or with a fraction, are what the help text promises.
    const std::string fine = dir.write("fine.txt", "wait .5\nmove -3 +4.25\nwait 0.\n");
    RunResult ok =
        runProgram({kProgram, "--headless", "--input", fine, "--data", dir.file("data")});
    EXPECT_EQ(ok.exitCode, 0) << ok.output;
}

// The first command of a script meets the menu already on the stage: a tap before any wait
// opens the square game (the store counts the start).
TEST(DesktopProgram, ATouchBeforeTheFirstWaitReachesTheMenu) {
    TempDir dir;
    const std::string script = dir.write("tap.txt", "down 540 720\nup 540 720\nwait 1\n");
    RunResult r =
        runProgram({kProgram, "--headless", "--input", script, "--data", dir.file("data")});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string store = readFile(dir.file("data/UserDefault.json"));
    EXPECT_NE(store.find("\"find_key_playtimes1010\" : 1"), std::string::npos) << store;
}

// With no display to open a window on, the program says so in one line that points to
// --headless and fails, instead of running on in a window nobody can see.
TEST(DesktopProgram, WithoutADisplayItSaysSoAndPointsToHeadless) {
    TempDir dir;
    const std::string script = dir.write("quit.txt", "wait 0.2\nquit\n");
    RunResult r =
        runProgram({kProgram, "--input", script, "--data", dir.file("data")},
                   {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=", "SDL_AUDIODRIVER=dummy"});
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_EQ(countOccurrences(r.output, "--headless"), 1) << r.output;
    EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
    EXPECT_FALSE(std::filesystem::exists(dir.file("data/UserDefault.json")))
        << "the game ran without a window";
}

TEST(DesktopProgram, BackOnTheMenuLeavesTheProgram) {
    TempDir dir;
    // Without the back action the shot would be taken; with it the run ends first.
    const std::string script =
        dir.write("back.txt", "back\nwait 1\nshot " + dir.file("never.png") + "\n");
    RunResult r =
        runProgram({kProgram, "--headless", "--input", script, "--data", dir.file("data")});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(std::filesystem::exists(dir.file("never.png")));
}

TEST(DesktopProgram, TheHostPlaceholdersFollowTheVideoAndAdsFlags) {
    // The demo's buttons: Ad (210, 780), Tap me (540, 780), Video (870, 780); the video
    // screen's Skip button covers (540, 540). The store shows what reached the game.
    const std::string tapTwice = "down 540 780\nup 540 780\nwait 0.1\n"
                                 "down 540 780\nup 540 780\nwait 0.1\n";
    struct Case {
        const char* name;
        std::vector<std::string> flags;
        std::string script;
        const char* expectInStore; // null: the key must be absent
        const char* key;
    };
    const std::vector<Case> cases = {
        {"a watched video rewards after its three seconds",
         {"--video", "ready"},
         "down 870 780\nup 870 780\nwait 3.5\n",
         "\"demo_rewards\" : 1",
         "demo_rewards"},
        {"a video is not over before its time",
         {"--video", "ready"},
         "down 870 780\nup 870 780\nwait 2\n",
         nullptr,
         "demo_rewards"},
        {"skipping gives nothing",
         {"--video", "ready"},
         "down 870 780\nup 870 780\nwait 0.5\ndown 540 540\nup 540 540\nwait 4\n",
         nullptr,
         "demo_rewards"},
        {"instant completes at once",
         {"--video", "instant"},
         "down 870 780\nup 870 780\nwait 0.1\n",
         "\"demo_rewards\" : 1",
         "demo_rewards"},
        {"no video is ever ready",
         {"--video", "none"},
         "down 870 780\nup 870 780\nwait 4\n",
         nullptr,
         "demo_rewards"},
        {"the interstitial swallows the tap that closes it",
         {"--ads", "shown"},
         "down 210 780\nup 210 780\nwait 0.1\n" + tapTwice,
         "\"demo_taps\" : 1",
         "demo_taps"},
        {"the interstitial goes by itself after two seconds",
         {"--ads", "shown"},
         "down 210 780\nup 210 780\nwait 2.1\n" + tapTwice,
         "\"demo_taps\" : 2",
         "demo_taps"},
        {"without ads nothing is in the way",
         {"--ads", "none"},
         "down 210 780\nup 210 780\nwait 0.1\n" + tapTwice,
         "\"demo_taps\" : 2",
         "demo_taps"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string script = dir.write("s.txt", "wait 0.1\n" + c.script);
        std::vector<std::string> args = {kDemo,  "--headless", "--input",
                                         script, "--data",     dir.file("data")};
        args.insert(args.end(), c.flags.begin(), c.flags.end());
        RunResult r = runProgram(args);
        ASSERT_EQ(r.exitCode, 0) << c.name << "\n" << r.output;
        const std::string store = readFile(dir.file("data/UserDefault.json"));
        if (c.expectInStore)
            EXPECT_NE(store.find(c.expectInStore), std::string::npos) << c.name << "\n" << store;
        else
            EXPECT_EQ(store.find(c.key), std::string::npos) << c.name << "\n" << store;
    }
}

// The banner stand-in covers the strip the game's layout keeps for the banner and nothing
// more: in a short window the tray sits just above that strip. The same run with ads off
// shows what is the game's: above the strip the two frames must be the same.
TEST(DesktopProgram, TheBannerStandInCoversOnlyTheBannersStrip) {
    auto frameWithAds = [](const std::string& ads, TempDir& dir) {
        const std::string shot = dir.file("play-" + ads + ".png");
        const std::string script =
            dir.write("play.txt", "down 720 720\nup 720 720\nwait 1.5\nshot " + shot + "\n");
        RunResult r =
            runProgram({kProgram, "--headless", "--size", "600x800", "--seed", "3", "--ads", ads,
                        "--input", script, "--data", dir.file("data-" + ads)});
        EXPECT_EQ(r.exitCode, 0) << r.output;
        SDL_Surface* image = IMG_Load(shot.c_str());
        EXPECT_NE(image, nullptr) << IMG_GetError();
        SDL_Surface* rgba =
            image ? SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        SDL_FreeSurface(image);
        return rgba;
    };
    TempDir dir;
    SDL_Surface* shown = frameWithAds("shown", dir);
    SDL_Surface* none = frameWithAds("none", dir);
    ASSERT_TRUE(shown && none);
    auto differs = [&](int y) {
        int count = 0;
        for (int x = 0; x < shown->w; ++x) {
            const auto* a = static_cast<const Uint8*>(shown->pixels) + y * shown->pitch + x * 4;
            const auto* b = static_cast<const Uint8*>(none->pixels) + y * none->pitch + x * 4;
            count += std::memcmp(a, b, 4) != 0;
        }
        return count;
    };
    // 600 x 800 is a short screen: a 160-unit strip, 800 / 1920 pixels a unit.
    const int strip = int(160 * 800 / 1920.0);
    EXPECT_GT(differs(800 - strip / 2), 500) << "no banner in its strip";
    for (int y = 0; y < 800 - strip - 1; y += 7)
        ASSERT_EQ(differs(y), 0) << "the banner covers row " << y << ", above its strip";
    SDL_FreeSurface(shown);
    SDL_FreeSurface(none);
}

class WindowedProgram : public ::testing::Test {
protected:
    void SetUp() override {
        xvfb = findOnPath("xvfb-run");
        if (xvfb.empty())
            GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb)";
    }
    RunResult runInWindow(const std::vector<std::string>& args,
                          const std::vector<std::string>& env = {}) {
        std::vector<std::string> all = {kProgram};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<std::string> environment = env;
        environment.push_back("LSAN_OPTIONS=suppressions=" WINDOW_SYSTEM_SUPPRESSIONS);
        // A window that never closes must not hold the suite.
        return runProgram(
            all, environment,
            {findOnPath("timeout"), "-k", "5", "120", xvfb, "-a", "-s", "-screen 0 1024x1024x24"});
    }
    std::string xvfb;
};

TEST_F(WindowedProgram, OpensARealWindowAndDrawsIntoIt) {
    TempDir dir;
    const std::string shot = dir.file("window.png");
    const std::string script = dir.write("window.txt", "wait 0.5\nshot " + shot + "\nquit\n");
    RunResult r = runInWindow({"--size", "360x640", "--input", script, "--data", dir.file("d")},
                              {"SDL_AUDIODRIVER=dummy"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    SDL_Surface* image = IMG_Load(shot.c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    // The window's pixels: at least its size in points (more on a high-DPI display).
    EXPECT_GE(image->w, 360);
    EXPECT_GE(image->h, 640);
    SDL_FreeSurface(image);
}

// A developer's plain run of the window in the sanitizer build is clean at exit: the program
// carries the window system's suppressions itself, without the test suite's settings.
TEST_F(WindowedProgram, ASanitizedWindowRunEndsCleanWithoutTheSuitesSettings) {
    TempDir dir;
    const std::string script = dir.write("quit.txt", "wait 0.3\nquit\n");
    RunResult r = runProgram({kProgram, "--input", script, "--data", dir.file("d")},
                             {"SDL_AUDIODRIVER=dummy", "LSAN_OPTIONS=", "ASAN_OPTIONS="},
                             {xvfb, "-a", "-s", "-screen 0 1024x1024x24"});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("LeakSanitizer"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("Suppressions used"), std::string::npos) << r.output;
}

// A window with nothing moving makes no frames while it waits (it sleeps until input or the
// script's next command), yet draws the menu once and ends the script's wait. The launch's
// first moments run at the frame rate while the play scenes' pictures are decoded, for longer
// on a busy machine, so the rest is judged on the wait's last second.
TEST_F(WindowedProgram, AnIdleWindowSleepsInsteadOfMakingFrames) {
    TempDir dir;
    const std::string script = dir.write("idle.txt", "wait 3\nquit\n");
    const std::string log = dir.file("frames.txt");
    RunResult r = runInWindow({"--input", script, "--data", dir.file("d"), "--frame-log", log},
                              {"SDL_AUDIODRIVER=dummy"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::istringstream lines(readFile(log));
    std::string line;
    int drawn = 0;
    std::vector<long long> ends;
    while (std::getline(lines, line)) {
        unsigned long long frame = 0;
        long long end = 0;
        double micros = 0;
        int shown = 0;
        std::istringstream(line) >> frame >> end >> micros >> shown;
        ends.push_back(end);
        drawn += shown;
    }
    EXPECT_GE(drawn, 1) << "the menu was shown";
    ASSERT_FALSE(ends.empty());
    const long long lastSecond = ends.back() - 1000000000LL;
    const auto late =
        std::count_if(ends.begin(), ends.end(), [&](long long e) { return e > lastSecond; });
    // A second at 60 frames a second would be 60 frames; at rest the loop wakes five times.
    EXPECT_LT(late, 30) << "an idle window kept making frames";
}

// No driver at all, and ALSA with a sound card that is not there (ALSA itself would print each
// step of its failure): one line says the game plays silently, and nothing else is printed.
TEST_F(WindowedProgram, WithoutAnAudioDeviceItRunsSilentlyAndSaysSoOnce) {
    const std::vector<std::string> cases[] = {
        {"SDL_AUDIODRIVER=nonexistent"},
        {"SDL_AUDIODRIVER=alsa", "AUDIODEV=hw:97"},
    };
    for (const std::vector<std::string>& env : cases) {
        SCOPED_TRACE(env.front());
        TempDir dir;
        const std::string script = dir.write("quiet.txt", "wait 0.2\nquit\n");
        RunResult r = runInWindow({"--input", script, "--data", dir.file("d")}, env);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(countOccurrences(r.output, "sound is off"), 1) << r.output;
        EXPECT_EQ(countOccurrences(r.output, "plays silently"), 1) << r.output;
        EXPECT_EQ(countOccurrences(r.output, "ALSA lib"), 0) << r.output;
    }
}

TEST(DesktopInstall, TheInstalledProgramFindsItsResourcesWithoutFlags) {
    TempDir prefix;
    RunResult install =
        runProgram({CMAKE_COMMAND, "--install", BUILD_DIR, "--prefix", prefix.path()});
    ASSERT_EQ(install.exitCode, 0) << install.output;
    const auto bin = std::filesystem::path(prefix.path()) / "bin" / "tilmoran";
    const auto resources =
        std::filesystem::path(prefix.path()) / "share" / "tilmoran" / "resources";
    ASSERT_TRUE(std::filesystem::exists(bin));
    EXPECT_TRUE(std::filesystem::is_directory(resources));
    const std::string entry = readFile(
        (std::filesystem::path(prefix.path()) / "share" / "applications" / "tilmoran.desktop")
            .string());
    EXPECT_NE(entry.find("Exec=tilmoran"), std::string::npos);

    const std::string script = prefix.write("empty.txt", "");
    RunResult r =
        runProgram({bin.string(), "--headless", "--input", script, "--data", prefix.file("data")});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("resources from " + resources.string()), std::string::npos) << r.output;
}

// A program whose resource folder never got the game's files (a build that made only the
// program) says in one line where it looked and how to make them, instead of running a game of
// magenta boxes; one picture missing among them still runs, naming that picture.
TEST(DesktopResources, WithoutTheGamesFilesItSaysWhereItLookedAndHowToBuildThem) {
    namespace fs = std::filesystem;
    const fs::path built = fs::path(BUILD_DIR) / "resources";
    const std::string missingPicture = "btn_game_block.png";
    struct Case {
        const char* name;
        bool copyFiles;
    };
    for (const Case c : {Case{"an empty folder", false}, Case{"one picture missing", true}}) {
        SCOPED_TRACE(c.name);
        TempDir prefix;
        // The program looks beside itself first, as an installed one does.
        const fs::path bin = fs::path(prefix.path()) / "bin";
        const fs::path resources = fs::path(prefix.path()) / "share" / "tilmoran" / "resources";
        fs::create_directories(bin);
        fs::create_directories(resources);
        fs::copy_file(kProgram, bin / "tilmoran");
        if (c.copyFiles) {
            for (const char* language : {"ipadhd_en", "ipadhd_cn"})
                fs::copy(built / language, resources / language, fs::copy_options::recursive);
            fs::remove(resources / "ipadhd_en" / missingPicture);
        }
        const std::string script = prefix.write("menu.txt", "wait 0.3\n");
        RunResult r = runProgram({(bin / "tilmoran").string(), "--headless", "--input", script,
                                  "--data", prefix.file("data")});
        if (c.copyFiles) {
            EXPECT_EQ(r.exitCode, 0) << r.output;
            EXPECT_NE(r.output.find(missingPicture), std::string::npos) << r.output;
            EXPECT_EQ(r.output.find("no game files"), std::string::npos) << r.output;
        } else {
            EXPECT_EQ(r.exitCode, 1) << r.output;
            EXPECT_EQ(countOccurrences(r.output, "\n"), 1) << r.output;
            EXPECT_NE(r.output.find("no game files in " + resources.string()), std::string::npos)
                << r.output;
            EXPECT_NE(r.output.find("--target assets"), std::string::npos) << r.output;
        }
    }
}

} // namespace
} // namespace desktoptest
