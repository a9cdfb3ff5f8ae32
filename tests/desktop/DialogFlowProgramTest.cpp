// The end of a stuck game in the real program, under each answer of the rewarded-video
// stand-in: the no-move banner, then the revive offer or game over, and what the store keeps.
#include "tests/desktop/ProgramRunner.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <sstream>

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

} // namespace
} // namespace desktoptest
