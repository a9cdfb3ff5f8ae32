// The player's stored data: first-install values, counters, best scores, legacy records, saves.
#include "data/UserData.h"
#include "tests/services/ServicesFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

class UserDataTest : public servicestest::ServicesTest {
protected:
    // Both instances are looked up at each use instead of being kept, so a test can go on calling
    // user() and store() after a relaunch().
    static UserData& user() { return *UserData::sharedUserData(); }
    static eng::UserDefault& store() { return *eng::UserDefault::getInstance(); }
    // What the launch does with the user data.
    static void launch() {
        // Tests that need records from an earlier run put them into the store before calling
        // launch(), because init() loads once per run and the legacy copy happens here too.
        user().init();
        user().syncLegacyData();
        user().addLaunchTime();
    }
    static bool isAbsent(const std::string& key) {
        // A missing key hands back whatever default is asked for. The bool is asked for with both
        // defaults, since a stored true or false would match one of them.
        return store().getIntegerForKey(key, -12345) == -12345 &&
               store().getStringForKey(key, "absent") == "absent" &&
               store().getBoolForKey(key, true) && !store().getBoolForKey(key, false);
    }
};

TEST_F(UserDataTest, FirstInstall) {
    launch();
    EXPECT_TRUE(user().isSoundEnable());
    EXPECT_TRUE(user().isMusicEnable());
    EXPECT_EQ(user().getLaunchTime(), 1);
    for (const char* game : {"1010", "HEX"}) {
        EXPECT_EQ(user().getBestScore(game), 0) << game;
        EXPECT_EQ(user().getPlayTime(game), 0) << game;
        // With no record at all the game counts as over, so the launch has nothing to resume.
        EXPECT_TRUE(user().isGameOver(game)) << "no game to resume in " << game;
        // A refresh count that was never written reads 0, unlike the 1 that clearRefreshTime
        // leaves behind.
        EXPECT_EQ(user().getRefreshTime(game), 0);
        EXPECT_TRUE(user().getBoardInfo(game).empty());
        EXPECT_TRUE(user().getShapeInfo(game).empty());
        EXPECT_EQ(user().restoreScore(game), 0);
    }
    EXPECT_EQ(user().getPlayTimeOfAll(), 0);
    EXPECT_FALSE(user().isVoted());
    // No games played already counts as a turn for an ad: 0 is a multiple of any frequency.
    EXPECT_TRUE(user().shouldShowInterstitial());
    EXPECT_EQ(user().getAdMobIDBanner(), UserData::getDefaultBannerId());
    EXPECT_EQ(user().getAdMobIDFull(), UserData::getDefaultInterstitialId());
    // The length is 11 characters of prefix, 16 digits, a slash and 10 digits: 11 + 16 + 1 + 10 =
    // 38.
    EXPECT_EQ(user().getAdMobIDBanner().size(), 38u);
    EXPECT_EQ(user().getAdMobIDFull().size(), 38u);
    EXPECT_TRUE(user().getAdMobIDBanner().starts_with("ca-app-pub-"));
    EXPECT_NE(user().getAdMobIDBanner(), user().getAdMobIDFull());
}

TEST_F(UserDataTest, TheMusicSwitchGoesOffWhenTheFirstGameStarts) {
    launch();
    user().setMusicEnable(false); // what every game start does
    EXPECT_FALSE(user().isMusicEnable());
    // The default asked for is true, so only a stored false passes; a missing key would fail.
    EXPECT_FALSE(store().getBoolForKey(UserData::kKeyMusic, true));
}

TEST_F(UserDataTest, TheLaunchCountGrowsByOnePerLaunch) {
    launch();
    // relaunch() stands for the end of one run and the start of the next, so the count can reach 3
    // only by way of the store.
    relaunch();
    launch();
    relaunch();
    launch();
    EXPECT_EQ(user().getLaunchTime(), 3);
}

TEST_F(UserDataTest, TheBestScoreOnlyRises) {
    launch();
    user().setBestScore("HEX", 0);
    EXPECT_TRUE(isAbsent("plumtide_key_best_scoreHEX")) << "equal to the default: nothing written";
    // The rows build on one another, so their order matters: 30 and -1 come after 50 and must
    // leave it, while 51 is the smallest score that replaces it.
    const struct {
        int offered, best;
    } steps[] = {{50, 50}, {30, 50}, {50, 50}, {-1, 50}, {51, 51}, {1000, 1000}};
    for (const auto& step : steps) {
        user().setBestScore("1010", step.offered);
        EXPECT_EQ(user().getBestScore("1010"), step.best) << "after offering " << step.offered;
    }
    EXPECT_EQ(store().getIntegerForKey("plumtide_key_best_score1010", 0), 1000);
    EXPECT_EQ(user().getBestScore("HEX"), 0) << "each mode has its own best";
}

TEST_F(UserDataTest, InterstitialsEveryStoredNumberOfGames) {
    store().setIntegerForKey(UserData::kKeyInterstitialFrequency, 2);
    launch();
    // The frequency applies to the games of both modes together. After one 1010 game and one HEX
    // game neither mode has reached 2, but the total has, and the ad is due.
    user().addPlayTime("1010");
    EXPECT_FALSE(user().shouldShowInterstitial()) << "1 game";
    user().addPlayTime("HEX");
    EXPECT_EQ(user().getPlayTimeOfAll(), 2);
    EXPECT_TRUE(user().shouldShowInterstitial()) << "2 games";
    user().addPlayTime("HEX");
    EXPECT_FALSE(user().shouldShowInterstitial()) << "3 games";
    user().addPlayTime("1010");
    EXPECT_TRUE(user().shouldShowInterstitial()) << "4 games";
}

TEST_F(UserDataTest, AFrequencyOfZeroOrLessMeansEveryGame) {
    for (int frequency : {0, -3}) {
        // Stored counts outlive a relaunch, so the second frequency is tried from three games
        // onwards and not from zero.
        relaunch();
        store().setIntegerForKey(UserData::kKeyInterstitialFrequency, frequency);
        launch();
        for (int games = 0; games < 3; ++games) {
            EXPECT_TRUE(user().shouldShowInterstitial()) << frequency << ", " << games;
            user().addPlayTime("HEX");
        }
    }
}

TEST_F(UserDataTest, StoredAdUnitIdsTakePrecedence) {
    // The two ids differ from each other, so a banner id returned for the interstitial would be
    // noticed.
    store().setStringForKey(UserData::kKeyBannerId, "ca-app-pub-1111111111111111/2222222222");
    store().setStringForKey(UserData::kKeyInterstitialId, "ca-app-pub-3333333333333333/4444444444");
    launch();
    EXPECT_EQ(user().getAdMobIDBanner(), "ca-app-pub-1111111111111111/2222222222");
    EXPECT_EQ(user().getAdMobIDFull(), "ca-app-pub-3333333333333333/4444444444");
}

TEST_F(UserDataTest, InitLoadsOncePerRun) {
    launch();
    // This changes the store behind the back of the user data. The switch was loaded by the first
    // init() and must keep its value until the next run.
    store().setBoolForKey(UserData::kKeySound, false);
    user().init();
    EXPECT_TRUE(user().isSoundEnable()) << "the second init reads nothing";
}

TEST_F(UserDataTest, TheSoundSwitchIsWrittenAtOnceAndKeptForTheNextRun) {
    launch();
    user().setSoundEnable(false);
    EXPECT_FALSE(user().isSoundEnable());
    // Asking with a default of true tells a written false from a key that was never stored.
    EXPECT_FALSE(store().getBoolForKey("plumtide_key_sound", true));
    relaunch();
    // The file is looked at before the next launch(), so the key in it can only come from the run
    // that has just ended.
    EXPECT_NE(
        testsupport::readFile(data.file(eng::UserDefault::kFileName)).find("plumtide_key_sound"),
        std::string::npos)
        << "on disk";
    launch();
    EXPECT_FALSE(user().isSoundEnable());
    EXPECT_TRUE(user().isMusicEnable());
}

TEST_F(UserDataTest, TheVotedFlagIsReadFromTheStoreEachTime) {
    launch();
    user().setHasVoted(true);
    EXPECT_TRUE(user().isVoted());
    // Written past UserData on purpose: a flag remembered from setHasVoted would still read true
    // here, in contrast to the sound switch, which is held for the run.
    store().setBoolForKey(UserData::kKeyVoted, false);
    EXPECT_FALSE(user().isVoted());
}

// The records of a version without modes, under the bare prefixes.
void writeLegacyRecords(eng::UserDefault& store, int plays) {
    // Apart from the number of plays, which the caller picks, these values differ from what a
    // first install reads, such as 3 refreshes instead of 0 and a game that is not over. A copied
    // record can therefore be told from a default.
    store.setIntegerForKey("find_key_playtimes", plays);
    store.setIntegerForKey("plumtide_key_best_score", 300);
    store.setIntegerForKey("key_store_score", 40);
    store.setStringForKey("key_board_info", "2,0,1,2,2,2");
    store.setStringForKey("key_shape_info", "4,1,0,16,2,1");
    store.setIntegerForKey("key_store_refresh_time", 3);
    store.setBoolForKey("key_game_over", false);
}

TEST_F(UserDataTest, LegacyRecordsBecomeTheSquareModesExactlyOnce) {
    writeLegacyRecords(store(), 7);
    launch();
    EXPECT_EQ(user().getPlayTime("1010"), 7);
    EXPECT_EQ(user().getBestScore("1010"), 300);
    EXPECT_EQ(user().restoreScore("1010"), 40);
    // Read as raw text to show that the list arrives in the new key unchanged.
    EXPECT_EQ(store().getStringForKey("key_board_info1010", ""), "2,0,1,2,2,2");
    EXPECT_EQ(user().getShapeInfo("1010"), (std::vector<int>{4, 1, 0, 16, 2, 1}));
    EXPECT_EQ(user().getRefreshTime("1010"), 3);
    EXPECT_FALSE(user().isGameOver("1010")) << "the unfinished game resumes";
    // The old records belong to the square mode alone; nothing of them reaches HEX.
    EXPECT_EQ(user().getPlayTime("HEX"), 0);
    EXPECT_EQ(store().getIntegerForKey("find_key_playtimes", 0), 7) << "legacy keys stay";

    // The next launch copies nothing, even though the legacy records changed meanwhile.
    relaunch();
    // The new values differ from those copied before. The best score even rises from 300 to 900,
    // so the rule that a best never falls cannot hide a second copy.
    writeLegacyRecords(store(), 9);
    store().setIntegerForKey("plumtide_key_best_score", 900);
    launch();
    EXPECT_EQ(user().getPlayTime("1010"), 7);
    EXPECT_EQ(user().getBestScore("1010"), 300);
}

TEST_F(UserDataTest, NoLegacyCopyOnceEitherModeWasPlayed) {
    writeLegacyRecords(store(), 7);
    // A single HEX game is enough to hold back the copy, even though the legacy records concern
    // only the square mode.
    user().setPlayTime("HEX", 1);
    launch();
    EXPECT_EQ(user().getPlayTime("1010"), 0);
    // The legacy record says the game is not over, so true here shows that it was not copied.
    EXPECT_TRUE(user().isGameOver("1010"));
    EXPECT_EQ(user().getBestScore("1010"), 0);
}

TEST_F(UserDataTest, ALegacyCopyNeverLowersTheBestScore) {
    // No mode has been played, so the play counts do not hold back the copy; the legacy best of
    // 300 meets a stored 500 and loses.
    writeLegacyRecords(store(), 0);
    user().setBestScore("1010", 500);
    launch();
    EXPECT_EQ(user().getBestScore("1010"), 500);
}

TEST_F(UserDataTest, NoLegacyRecordsCopyTheDefaults) {
    launch();
    EXPECT_EQ(user().getPlayTime("1010"), 0);
    EXPECT_TRUE(user().isGameOver("1010"));
    // An empty text, and not "absent", shows that the copy wrote the key even without a legacy
    // record to take it from.
    EXPECT_EQ(store().getStringForKey("key_board_info1010", "absent"), "");
}

TEST_F(UserDataTest, SavedGameRecordsUseTheGameNameAppendedDirectly) {
    launch();
    user().saveBoardInfo("1010", {2, 0, 1, 2, 2, 2});
    user().saveShapeInfo("HEX", {4, 1, 0, 16, 2, 1});
    user().saveCurrentScore("HEX", 77);
    user().saveRefreshTime("1010", 2);
    user().setGameOver("HEX", false);
    // The raw keys and texts are checked because saves already on a device depend on them: prefix
    // and mode name joined without a separator, and numbers joined by commas with none at the end.
    EXPECT_EQ(store().getStringForKey("key_board_info1010", ""), "2,0,1,2,2,2");
    EXPECT_EQ(store().getStringForKey("key_shape_infoHEX", ""), "4,1,0,16,2,1");
    EXPECT_EQ(store().getIntegerForKey("key_store_scoreHEX", 0), 77);
    EXPECT_EQ(store().getIntegerForKey("key_store_refresh_time1010", 0), 2);
    EXPECT_FALSE(store().getBoolForKey("key_game_overHEX", true));
    EXPECT_EQ(user().getBoardInfo("1010"), (std::vector<int>{2, 0, 1, 2, 2, 2}));
    EXPECT_TRUE(user().getBoardInfo("HEX").empty()) << "the modes do not share records";

    user().clearBoardInfo("1010");
    user().clearShapeInfo("HEX");
    user().clearRefreshTime("1010");
    // Clearing stores an empty text and leaves the key in place, so the default is not returned.
    EXPECT_EQ(store().getStringForKey("key_board_info1010", "absent"), "");
    EXPECT_EQ(store().getStringForKey("key_shape_infoHEX", "absent"), "");
    EXPECT_EQ(user().getRefreshTime("1010"), 1) << "a fresh game has one free refresh";
    EXPECT_TRUE(user().getShapeInfo("HEX").empty());
}

TEST_F(UserDataTest, ListsAreReadTheWayTheyHaveAlwaysBeen) {
    launch();
    // Empty fields are skipped and not read as zeros: five fields, three of them empty, give the
    // two numbers 3 and 4.
    store().setStringForKey("key_board_info1010", ",3,,4,");
    EXPECT_EQ(user().getBoardInfo("1010"), (std::vector<int>{3, 4}));
    user().saveBoardInfo("1010", {});
    EXPECT_EQ(store().getStringForKey("key_board_info1010", "absent"), "");
}

// An older version let counts wrap and a store may come from elsewhere: a count or score the
// game cannot have reads as the nearest one it can.
TEST_F(UserDataTest, StoredCountsAndScoresOutsideWhatTheGameCanHaveReadAsTheNearestSoundOne) {
    // Written as a file because several of these numbers do not fit the int that the store's
    // setter is given elsewhere. The test never calls launch(), so the limits must hold without
    // init() or the legacy copy.
    data.write(eng::UserDefault::kFileName, R"({
        "launch_time": -3,
        "plumtide_key_best_score1010": 99999999999, "plumtide_key_best_scoreHEX": -10,
        "find_key_playtimes1010": -2147483648, "find_key_playtimesHEX": 3000000000,
        "key_store_score1010": -5, "key_store_scoreHEX": 5000000000,
        "key_store_refresh_time1010": -1, "key_store_refresh_timeHEX": 2
    })");
    constexpr int kMax = std::numeric_limits<int>::max();
    // Negative values read as 0 and those above the int range as kMax. The total shows that each
    // count is limited before the sum: 0 + kMax stays at kMax, whereas the raw numbers would give
    // 3000000000 - 2147483648 = 852516352.
    const struct {
        const char* what;
        std::function<int()> read;
        int expected;
    } rows[] = {
        {"launch count", [] { return user().getLaunchTime(); }, 0},
        {"square best", [] { return user().getBestScore("1010"); }, kMax},
        {"hex best", [] { return user().getBestScore("HEX"); }, 0},
        {"square games", [] { return user().getPlayTime("1010"); }, 0},
        {"hex games", [] { return user().getPlayTime("HEX"); }, kMax},
        {"all games", [] { return user().getPlayTimeOfAll(); }, kMax},
        {"square score", [] { return user().restoreScore("1010"); }, 0},
        {"hex score", [] { return user().restoreScore("HEX"); }, kMax},
        {"square refreshes", [] { return user().getRefreshTime("1010"); }, 0},
        {"hex refreshes", [] { return user().getRefreshTime("HEX"); }, 2},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.read(), row.expected) << row.what;
    }
    // A lower score never replaces the best, even one read down from out of range.
    user().setBestScore("1010", 5000);
    EXPECT_EQ(user().getBestScore("1010"), kMax);
}

// At the int limit a count stays where it is: an overflow is undefined behaviour, and a count
// that wrapped below zero once made the next launch take the player for a new one.
TEST_F(UserDataTest, CountsAtTheIntLimitStayThere) {
    constexpr int kMax = std::numeric_limits<int>::max();
    store().setIntegerForKey("launch_time", kMax);
    store().setIntegerForKey("find_key_playtimes1010", kMax);
    // One below the limit: the first added HEX game reaches kMax and the second must leave it
    // there.
    store().setIntegerForKey("find_key_playtimesHEX", kMax - 1);
    launch();
    EXPECT_EQ(user().getLaunchTime(), kMax);
    user().addPlayTime("1010");
    user().addPlayTime("HEX");
    user().addPlayTime("HEX");
    EXPECT_EQ(user().getPlayTime("1010"), kMax);
    EXPECT_EQ(user().getPlayTime("HEX"), kMax);
    // Both modes stand at kMax, so the sum has to stop at the limit as well.
    EXPECT_EQ(user().getPlayTimeOfAll(), kMax);
    // A second run shows that the limit was stored as such and that counting one more launch on
    // top of it changes nothing.
    relaunch();
    launch();
    EXPECT_EQ(user().getLaunchTime(), kMax);
    EXPECT_EQ(user().getPlayTime("1010"), kMax) << "no legacy copy over a played mode";
}

// The legacy copy is for a player who never started a game in this version; an unfinished
// square game proves otherwise, whatever the counts say.
TEST_F(UserDataTest, TheLegacyCopyNeverReplacesASavedGame) {
    // The round without legacy records must come first: the store outlives relaunch(), so records
    // written in one round would still be there in the next.
    for (const bool legacyRecords : {false, true}) {
        SCOPED_TRACE(legacyRecords ? "legacy records present" : "no legacy records");
        relaunch();
        if (legacyRecords) {
            writeLegacyRecords(store(), 7);
        }
        // What an older version left after its games-started count wrapped.
        store().setIntegerForKey("find_key_playtimes1010", std::numeric_limits<int>::min());
        // The stored minimum reads as no games played, so the counts alone would let the copy go
        // ahead. The saved game written from here on has to prevent it.
        user().saveBoardInfo("1010", {1, 1, 3});
        user().saveShapeInfo("1010", {4, 1, 0});
        user().saveCurrentScore("1010", 90);
        // An unfinished game is what marks the square mode as in use.
        user().setGameOver("1010", false);
        launch();
        EXPECT_FALSE(user().isGameOver("1010"));
        // A copy would show in either round: the legacy records would bring their own board and a
        // score of 40, and without them the defaults would leave an empty board and a finished
        // game.
        EXPECT_EQ(user().getBoardInfo("1010"), (std::vector<int>{1, 1, 3}));
        EXPECT_EQ(user().getShapeInfo("1010"), (std::vector<int>{4, 1, 0}));
        EXPECT_EQ(user().restoreScore("1010"), 90);
    }
}

} // namespace
