// The end of a stuck game in the real program, under each answer of the rewarded-video
// stand-in: the no-move banner, then the revive offer or game over, and what the store keeps.
#include "tests/desktop/ProgramRunner.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace desktoptest {
namespace {

using testsupport::readFile;

// A square board full but for (5, 5), three straight pieces of three that fit nowhere, one
// refresh left, and the mode played before (no tutorial).
std::string stuckSquareStore() {
    std::ostringstream board;
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 10; ++col) {
            if (row == 5 && col == 5)
                continue;
            board << (board.tellp() > 0 ? "," : "") << row << ',' << col << ','
                  << 1 + (row + col) % 6;
        }
    }
    Json::Value store;
    store["find_key_playtimes1010"] = 3;
    store["launch_time"] = 1;
    store["key_board_info1010"] = board.str();
    store["key_shape_info1010"] = "3,1,0,3,2,1,3,3,2";
    store["key_store_score1010"] = 1234;
    store["key_store_refresh_time1010"] = 1;
    store["key_game_over1010"] = false;
    return Json::writeString(Json::StreamWriterBuilder(), store);
}

Json::Value readStore(const std::string& path) {
    Json::Value store;
    std::istringstream in(readFile(path));
    std::string errors;
    EXPECT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &store, &errors)) << errors;
    return store;
}

TEST(DialogFlowProgram, AStuckGameEndsOrIsRevivedAsTheVideoStandInAnswers) {
    struct Case {
        const char* video;
        double watchFor; // seconds after the tap on watch
        bool revived;
    };
    const Case cases[] = {
        {"none", 1.0, false},   // no video ready: the banner leads straight to game over
        {"instant", 1.0, true}, // the video completes at once
        {"ready", 4.0, true},   // the overlay plays out its three seconds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.video);
        TempDir dir;
        dir.write("data/UserDefault.json", stuckSquareStore());
        // Into the square game from the menu; the banner shows 0.5 s after the start and the
        // offer 2.5 s after that; the watch button's middle is at (540, 690).
        std::ostringstream script;
        script << "wait 0.5\ndown 540 720\nup 540 720\nwait 3.8\ndown 540 690\nup 540 690\n"
               << "wait " << c.watchFor << "\n";
        const std::string path = dir.write("flow.txt", script.str());
        RunResult r = runProgram({TILMORAN_EXE, "--headless", "--video", c.video, "--input", path,
                                  "--data", dir.file("data")});
        ASSERT_EQ(r.exitCode, 0) << r.output;

        const Json::Value store = readStore(dir.file("data/UserDefault.json"));
        EXPECT_EQ(store["key_game_over1010"].asBool(), !c.revived) << r.output;
        if (c.revived) {
            // Three single cells (shape 0) of three colours in the three slots, the refresh
            // spent and the board kept.
            const std::string tray = store["key_shape_info1010"].asString();
            EXPECT_EQ(tray.rfind("0,", 0), 0u) << tray;
            EXPECT_EQ(store["key_store_refresh_time1010"].asInt(), 0);
            EXPECT_FALSE(store["key_board_info1010"].asString().empty());
            EXPECT_EQ(store["key_store_score1010"].asInt(), 1234);
        } else {
            EXPECT_EQ(store["key_board_info1010"].asString(), "");
            EXPECT_EQ(store["key_store_score1010"].asInt(), 0);
            EXPECT_EQ(store["plumtide_key_best_score1010"].asInt(), 1234);
        }
    }
}

// A square game with room on the board, the mode played before (no tutorial).
std::string openSquareStore(int launches) {
    Json::Value store;
    store["find_key_playtimes1010"] = 3;
    store["launch_time"] = launches;
    store["key_board_info1010"] = "0,0,1";
    store["key_shape_info1010"] = "0,1,0,0,2,1,0,3,2";
    store["key_store_score1010"] = 20;
    store["key_game_over1010"] = false;
    return Json::writeString(Json::StreamWriterBuilder(), store);
}

// The back key in the real program, from the script's `back` lines: each dialog answers it as a
// tap on its way out would, and only the menu lets the program go. Every case ends with four
// keys, each followed by a screenshot: the shots taken before the program left tell how many
// screens stood between the state under test and the menu.
TEST(DialogFlowProgram, BackClosesWhatIsOnTopBeforeTheGameGoesHome) {
    struct Case {
        const char* name;
        std::string store;
        std::vector<std::string> flags;
        std::string reach; // script from the launch to the state under test
        int shotsBeforeLeaving;
        bool over; // the store's game-over flag at the end
    };
    const std::string intoSquare = "wait 0.5\ndown 540 720\nup 540 720\n";
    const std::vector<std::string> noAds = {"--ads", "none"};
    const std::vector<Case> cases = {
        {"the menu leaves", openSquareStore(1), noAds, "wait 0.5\n", 0, false},
        {"the play scene goes home", openSquareStore(1), noAds, intoSquare + "wait 0.6\n", 1,
         false},
        {"the pause dialog resumes", openSquareStore(1), noAds,
         intoSquare + "wait 0.6\ndown 980 1840\nup 980 1840\nwait 0.4\n", 2, false},
        {"the rating prompt closes", openSquareStore(2), noAds, intoSquare + "wait 1\n", 2, false},
        {"the revive offer closes to game over", stuckSquareStore(), noAds,
         intoSquare + "wait 3.8\n", 2, true},
        {"the no-move banner keeps the key", stuckSquareStore(), noAds,
         intoSquare + "wait 1\nback\nwait 2.8\n", 2, true},
        {"the game-over dialog goes home",
         stuckSquareStore(),
         {"--ads", "none", "--video", "none"},
         intoSquare + "wait 3.8\n",
         1,
         true},
        {"the more-games page over game over closes first", stuckSquareStore(),
         {"--ads", "none", "--video", "none"},
         intoSquare + "wait 3.8\ndown 380 760\nup 380 760\nwait 0.2\n", 2, true},
        {"the interstitial over game over closes first",
         stuckSquareStore(),
         {"--ads", "shown", "--video", "none"},
         intoSquare + "wait 3.8\n",
         2,
         true},
        // Skipped: no reward comes after the video's three seconds, and the offer is still up.
        {"the video stand-in is skipped",
         stuckSquareStore(),
         {"--ads", "none", "--video", "ready"},
         intoSquare + "wait 3.8\ndown 540 690\nup 540 690\nwait 0.5\nback\nwait 4\n",
         2,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        dir.write("data/UserDefault.json", c.store);
        std::string script = c.reach;
        for (int k = 0; k < 4; ++k)
            script +=
                "back\nwait 0.3\nshot " + dir.file("after" + std::to_string(k) + ".png") + "\n";
        const std::string path = dir.write("back.txt", script);
        std::vector<std::string> args = {TILMORAN_EXE, "--headless", "--input",
                                         path,         "--data",     dir.file("data")};
        args.insert(args.end(), c.flags.begin(), c.flags.end());
        RunResult r = runProgram(args);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        int shots = 0;
        while (std::filesystem::exists(dir.file("after" + std::to_string(shots) + ".png")))
            ++shots;
        EXPECT_EQ(shots, c.shotsBeforeLeaving) << r.output;
        const Json::Value store = readStore(dir.file("data/UserDefault.json"));
        EXPECT_EQ(store["key_game_over1010"].asBool(), c.over);
        EXPECT_FALSE(store["plumtide_key_voted"].asBool()) << "back is no vote";
        if (std::string(c.name) == "the video stand-in is skipped") {
            EXPECT_EQ(store["key_store_refresh_time1010"].asInt(), 1) << "no reward was taken";
        }
    }
}

} // namespace
} // namespace desktoptest
