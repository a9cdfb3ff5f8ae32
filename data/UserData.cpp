// The settings, counters and saved games of the player, over the user-defaults store.
#include "data/UserData.h"

#include "data/Counters.h"

#include "engine/store/UserDefault.h"
#include "rules/GameNames.h"
#include "rules/GameRecord.h"

#ifndef TILMORAN_ADMOB_BANNER_ID
#error "TILMORAN_ADMOB_BANNER_ID comes from the build (data/CMakeLists.txt)"
#endif
#ifndef TILMORAN_ADMOB_INTERSTITIAL_ID
#error "TILMORAN_ADMOB_INTERSTITIAL_ID comes from the build (data/CMakeLists.txt)"
#endif

// Turns each getter or setter into a read or write of the key-value store, so saved values outlive
// the singleton while the object holds just the sound switches and ad settings. Callers fetch the
// instance and then run init, because until then both switches read false and the ad ids are
// blank. Per-mode methods build their key from a prefix and the game name, and numbers read back
// that way are clamped. The higher-level rules, such as settling best scores and adopting legacy
// records, are composed from those same accessors.
UserData* UserData::userData = nullptr;
bool UserData::dataInited = false;

namespace {

// Looked up on each call rather than kept, so a store instance that was destroyed and recreated is
// picked up here.
eng::UserDefault* store() {
    return eng::UserDefault::getInstance();
}

// There is no separator: the score key of "HEX" is "key_store_scoreHEX". Changing this join would
// orphan the games players have already saved.
std::string keyFor(const char* prefix, const std::string& game) {
    return std::string(prefix) + game;
}

} // namespace

UserData* UserData::sharedUserData() {
    if (userData == nullptr) {
        userData = new UserData();
    }
    return userData;
}

// The init flag is static and would outlive the object, so it is reset too; otherwise the next
// instance would skip init and keep its blank settings.
void UserData::destroyInstance() {
    if (userData != nullptr) {
        userData->release();
        userData = nullptr;
    }
    dataInited = false;
}

const char* UserData::getDefaultBannerId() {
    return TILMORAN_ADMOB_BANNER_ID;
}

const char* UserData::getDefaultInterstitialId() {
    return TILMORAN_ADMOB_INTERSTITIAL_ID;
}

// A repeated call returns at once, so a cached setting changed directly in the store goes unseen
// until destroyInstance.
void UserData::init() {
    if (dataInited) {
        return;
    }
    soundEnabled = false;
    musicEnabled = false;
    bannerAdUnitId = store()->getStringForKey(kKeyBannerId, getDefaultBannerId());
    interstitialAdUnitId = store()->getStringForKey(kKeyInterstitialId, getDefaultInterstitialId());
    interstitialFrequency = store()->getIntegerForKey(kKeyInterstitialFrequency, 1);
    soundEnabled = store()->getBoolForKey(kKeySound, true);
    musicEnabled = store()->getBoolForKey(kKeyMusic, true);
    dataInited = true;
}

// Updates the cached switch and the store together, since isSoundEnable answers from the cache
// alone.
void UserData::setSoundEnable(bool enabled) {
    soundEnabled = enabled;
    store()->setBoolForKey(kKeySound, enabled);
}

void UserData::setMusicEnable(bool enabled) {
    musicEnabled = enabled;
    store()->setBoolForKey(kKeyMusic, enabled);
}

void UserData::addLaunchTime() {
    store()->setIntegerForKey(kKeyLaunchTime, counters::saturatingAdd(getLaunchTime(), 1));
}

int UserData::getLaunchTime() {
    return store()->getIntegerInRangeForKey(kKeyLaunchTime, 0, 0, counters::kCountLimit);
}

void UserData::setBestScore(const std::string& game, int score) {
    // With 1000 stored, 1200 is written, while 1000 or 900 causes no write.
    if (score > getBestScore(game)) {
        store()->setIntegerForKey(keyFor(kKeyBestScore, game), score);
    }
}

int UserData::getBestScore(const std::string& game) {
    return store()->getIntegerInRangeForKey(keyFor(kKeyBestScore, game), 0, 0,
                                            counters::kScoreLimit);
}

void UserData::settleBestScore(const std::string& game) {
    // A mode that was never started has no flag and reads as over, so it is skipped.
    if (!isGameOver(game)) {
        setBestScore(game, restoreScore(game));
    }
}

void UserData::settleBestScores() {
    settleBestScore(game::kGameName1010);
    settleBestScore(game::kGameNameHex);
}

void UserData::addPlayTime(const std::string& game) {
    setPlayTime(game, counters::saturatingAdd(getPlayTime(game), 1));
}

int UserData::getPlayTime(const std::string& game) {
    return store()->getIntegerInRangeForKey(keyFor(kKeyPlayTimes, game), 0, 0,
                                            counters::kCountLimit);
}

void UserData::setPlayTime(const std::string& game, int count) {
    store()->setIntegerForKey(keyFor(kKeyPlayTimes, game), count);
}

int UserData::getPlayTimeOfAll() {
    // Each count may be as high as INT_MAX, so a plain sum could overflow.
    return counters::saturatingAdd(getPlayTime(game::kGameNameHex),
                                   getPlayTime(game::kGameName1010));
}

bool UserData::shouldShowInterstitial() {
    // The game never writes the frequency; a stored 0 or less would divide by zero, so it
    // means every game, like the default.
    const int frequency = interstitialFrequency > 0 ? interstitialFrequency : 1;
    // With a frequency of 3, totals of 6 and 0 give true and 7 gives false.
    return getPlayTimeOfAll() % frequency == 0;
}

void UserData::setHasVoted(bool voted) {
    store()->setBoolForKey(kKeyVoted, voted);
}

bool UserData::isVoted() {
    return store()->getBoolForKey(kKeyVoted, false);
}

void UserData::syncLegacyData() {
    const std::string square = game::kGameName1010;
    // One game started in either mode is enough to block the copy.
    if (getPlayTime(square) >= 1 || getPlayTimeOfAll() >= 1) {
        return;
    }
    // The counts say no game was ever started, but an unfinished game of the square mode says
    // otherwise (a count that an older version let wrap below zero reads as 0): the copy would
    // replace that game by the legacy one, or by nothing.
    if (!isGameOver(square)) {
        return;
    }
    const std::string legacy;
    setPlayTime(square, getPlayTime(legacy));
    // Goes through the raise-only check, so a higher square best survives; the other values copied
    // here overwrite what is stored.
    setBestScore(square, getBestScore(legacy));
    saveCurrentScore(square, restoreScore(legacy));
    saveBoardInfo(square, getBoardInfo(legacy));
    saveShapeInfo(square, getShapeInfo(legacy));
    saveRefreshTime(square, getRefreshTime(legacy));
    setGameOver(square, isGameOver(legacy));
}

void UserData::setGameOver(const std::string& game, bool over) {
    store()->setBoolForKey(keyFor(kKeyGameOver, game), over);
}

bool UserData::isGameOver(const std::string& game) {
    // Absent means over, so a game can be resumed or settled only after setGameOver has stored
    // false.
    return store()->getBoolForKey(keyFor(kKeyGameOver, game), true);
}

void UserData::saveRefreshTime(const std::string& game, int count) {
    store()->setIntegerForKey(keyFor(kKeyRefreshTime, game), count);
}

void UserData::clearRefreshTime(const std::string& game) {
    // A fresh game starts with one free refresh.
    saveRefreshTime(game, 1);
}

// An absent count reads as 0, not the 1 that clearRefreshTime grants, so a new game has its free
// refresh only once that has been called.
int UserData::getRefreshTime(const std::string& game) {
    return store()->getIntegerInRangeForKey(keyFor(kKeyRefreshTime, game), 0, 0,
                                            counters::kCountLimit);
}

void UserData::saveBoardInfo(const std::string& game, const std::vector<int>& values) {
    store()->setStringForKey(keyFor(kKeyBoardInfo, game), game::encodeIntList(values));
}

void UserData::clearBoardInfo(const std::string& game) {
    // Stores the same text getBoardInfo falls back to, so a cleared board and one never saved read
    // alike.
    store()->setStringForKey(keyFor(kKeyBoardInfo, game), "");
}

std::vector<int> UserData::getBoardInfo(const std::string& game) {
    return game::decodeIntList(store()->getStringForKey(keyFor(kKeyBoardInfo, game), ""));
}

void UserData::saveShapeInfo(const std::string& game, const std::vector<int>& values) {
    store()->setStringForKey(keyFor(kKeyShapeInfo, game), game::encodeIntList(values));
}

void UserData::clearShapeInfo(const std::string& game) {
    store()->setStringForKey(keyFor(kKeyShapeInfo, game), "");
}

std::vector<int> UserData::getShapeInfo(const std::string& game) {
    return game::decodeIntList(store()->getStringForKey(keyFor(kKeyShapeInfo, game), ""));
}

// Overwrites unconditionally, unlike setBestScore, so a new game can bring the score back down.
void UserData::saveCurrentScore(const std::string& game, int score) {
    store()->setIntegerForKey(keyFor(kKeyScore, game), score);
}

int UserData::restoreScore(const std::string& game) {
    return store()->getIntegerInRangeForKey(keyFor(kKeyScore, game), 0, 0, counters::kScoreLimit);
}
