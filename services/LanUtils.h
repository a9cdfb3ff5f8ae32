// The player's texts, in English or simplified Chinese, looked up by key.
#pragma once

#include <json/value.h>

#include <set>
#include <string>

class LanUtils {
public:
    // Created and loaded on first use; the language is chosen then, once per run.
    static LanUtils* getInstance();
    // Forgets the instance so the next getInstance loads again. For hosts and tests that start
    // the game more than once in one process; the game itself never calls it.
    static void destroyInstance();

    // The text under the key. A key the chosen file lacks (or holds as something other than a
    // string) gives the English text, and failing that the key itself, so a label is never
    // empty. The pointer stays valid for as long as the instance lives.
    const char* getLocalString(const char* key);

    // The text under the key with a number put in its place (the "BEST" and "REFRESH_TIME"
    // labels); goes through game::formatTextWithNumber, so no text can act as a printf format.
    std::string getLocalFormat(const char* key, int number);

    static constexpr const char* kChineseFile = "language/cn.json";
    static constexpr const char* kEnglishFile = "language/en.json";

    virtual ~LanUtils();
    LanUtils(const LanUtils&) = delete;
    LanUtils& operator=(const LanUtils&) = delete;

private:
    LanUtils();
    static const char* findText(const Json::Value& table, const char* key);

    static LanUtils* instance;

    Json::Value root;
    // English texts stand in for keys missing from the Chinese file; in English this is empty
    // and root serves.
    Json::Value fallback;
    // Keys handed back as their own text, kept here so their pointers outlive the caller's.
    std::set<std::string> unknownKeys;
};
