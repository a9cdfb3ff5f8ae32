// What outlives a run: sound switches, counters, best scores, ad settings and the saved games.
#pragma once

#include "engine/base/Ref.h"

#include <string>
#include <vector>

// Every value lives in the engine's user-defaults store and is read with a default, so a value
// that is absent (a first install) means its default. The switches and the ad settings are
// cached at init; everything else goes to the store on each call. Per-mode keys are a prefix
// with the game name ("1010", "HEX") appended directly; the empty game name is the legacy
// record of older versions, which only syncLegacyData reads. Counts and scores never pass the
// int range (data/Counters.h), and one stored outside what the game can have (a negative
// count, a number too big for an int) reads as the nearest value it can have.
class UserData : public eng::Ref {
public:
    static UserData* sharedUserData();
    // Forgets the instance (and that it was initialised), so the next sharedUserData starts a
    // new run. For hosts and tests that launch the game more than once in one process.
    static void destroyInstance();

    // Once per run: loads the cached settings from the store.
    void init();

    bool isSoundEnable() const { return soundEnabled; }
    void setSoundEnable(bool enabled);
    bool isMusicEnable() const { return musicEnabled; }
    void setMusicEnable(bool enabled);

    void addLaunchTime();
    int getLaunchTime();

    // Writes the score only when it beats the stored best.
    void setBestScore(const std::string& game, int score);
    int getBestScore(const std::string& game);
    // The stored score of a game still going already holds the points of a clear under way,
    // which only raise the best as they burst on screen: a game left before then (a restart,
    // home, the program ending) settles them into the best here instead.
    void settleBestScore(const std::string& game);
    void settleBestScores();

    // Games started, per mode and in all.
    void addPlayTime(const std::string& game);
    int getPlayTime(const std::string& game);
    void setPlayTime(const std::string& game, int count);
    int getPlayTimeOfAll();

    // True every interstitial-frequency games started (counted over both modes).
    bool shouldShowInterstitial();

    std::string getAdMobIDBanner() const { return bannerAdUnitId; }
    std::string getAdMobIDFull() const { return interstitialAdUnitId; }

    void setHasVoted(bool voted);
    bool isVoted();

    // Once per launch, after init: a player coming from a version without modes gets the old
    // records as the square mode's, unless a game has been started since.
    void syncLegacyData();

    // The saved game of a mode. Board and tray are lists of ints kept as comma-joined text.
    void setGameOver(const std::string& game, bool over);
    bool isGameOver(const std::string& game);
    void saveRefreshTime(const std::string& game, int count);
    void clearRefreshTime(const std::string& game);
    int getRefreshTime(const std::string& game);
    void saveBoardInfo(const std::string& game, const std::vector<int>& values);
    void clearBoardInfo(const std::string& game);
    std::vector<int> getBoardInfo(const std::string& game);
    void saveShapeInfo(const std::string& game, const std::vector<int>& values);
    void clearShapeInfo(const std::string& game);
    std::vector<int> getShapeInfo(const std::string& game);
    void saveCurrentScore(const std::string& game, int score);
    int restoreScore(const std::string& game);

    // Store keys (the per-mode ones take the game name appended).
    static constexpr const char* kKeySound = "plumtide_key_sound";
    static constexpr const char* kKeyMusic = "plumtide_key_music";
    static constexpr const char* kKeyVoted = "plumtide_key_voted";
    static constexpr const char* kKeyLaunchTime = "launch_time";
    static constexpr const char* kKeyBestScore = "plumtide_key_best_score";
    static constexpr const char* kKeyPlayTimes = "find_key_playtimes";
    static constexpr const char* kKeyInterstitialFrequency =
        "plumtide_key_admob_interstitial_frequency";
    static constexpr const char* kKeyBannerId = "fernwick_admob_banner_id";
    static constexpr const char* kKeyInterstitialId = "plumtide_key_admob_interstitial_id";
    static constexpr const char* kKeyBoardInfo = "key_board_info";
    static constexpr const char* kKeyShapeInfo = "key_shape_info";
    static constexpr const char* kKeyScore = "key_store_score";
    static constexpr const char* kKeyRefreshTime = "key_store_refresh_time";
    static constexpr const char* kKeyGameOver = "key_game_over";

    // The ad unit ids used until the store holds others; values of the build.
    static const char* getDefaultBannerId();
    static const char* getDefaultInterstitialId();

protected:
    ~UserData() override = default;

private:
    UserData() = default;

    static UserData* userData;
    static bool dataInited;

    bool soundEnabled = false;
    bool musicEnabled = false;
    std::string bannerAdUnitId;
    std::string interstitialAdUnitId;
    int interstitialFrequency = 0;
};
