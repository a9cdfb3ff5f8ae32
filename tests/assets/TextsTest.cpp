// Both language files parse, hold every key the game looks up, and their formats are safe; the
// game's text service finds and reads each of them on the device that uses it.
#include "engine/files/FileUtils.h"
#include "engine/jni/JniHelper.h"
#include "host/HostBridge.h"
#include "services/LanUtils.h"
#include "tests/assets/EngineStage.h"
#include "tests/assets/Resources.h"
#include "tools/assetgen/AssetList.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <cctype>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>

using namespace assetgen;
using namespace assettest;

namespace {

Json::Value parse(std::string_view file) {
    Json::Value root;
    std::istringstream in(readFile(resourcePath(kEnglishFolder, file)));
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    builder["strictRoot"] = true;
    builder["rejectDupKeys"] = true;
    std::string errors;
    EXPECT_TRUE(Json::parseFromStream(builder, in, &root, &errors)) << file << ": " << errors;
    return root;
}

// Counts printf conversions; "%%" is a literal percent sign and not a conversion.
int conversions(const std::string& text, int& integerOnes) {
    int all = 0;
    integerOnes = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '%') {
            ++i;
            continue;
        }
        ++all;
        integerOnes += i + 1 < text.size() && text[i + 1] == 'd';
    }
    return all;
}

} // namespace

TEST(Texts, BothLanguageFilesHoldEveryKeyAsText) {
    std::set<std::string> expected;
    for (auto key : kTextKeys) {
        expected.insert(std::string(key));
    }
    for (auto key : kFormatKeys) {
        expected.insert(std::string(key));
    }
    for (std::string_view file : kLanguageFiles) {
        SCOPED_TRACE(std::string(file));
        Json::Value root = parse(file);
        ASSERT_TRUE(root.isObject());
        std::set<std::string> present;
        for (const auto& key : root.getMemberNames()) {
            present.insert(key);
            EXPECT_TRUE(root[key].isString()) << key;
            EXPECT_FALSE(root[key].asString().empty()) << key;
        }
        EXPECT_EQ(present, expected);
    }
}

TEST(Texts, FormatsTakeExactlyOneIntegerAndStayInTheirBuffer) {
    for (std::string_view file : kLanguageFiles) {
        Json::Value root = parse(file);
        for (auto key : kFormatKeys) {
            SCOPED_TRACE(std::string(file) + " " + std::string(key));
            const std::string text = root[std::string(key)].asString();
            int integers = 0;
            EXPECT_EQ(conversions(text, integers), 1);
            EXPECT_EQ(integers, 1);
            // The game formats into 100 bytes; even the largest count must fit.
            char buffer[100];
            int written = std::snprintf(buffer, sizeof buffer, text.c_str(), -2147483647 - 1);
            EXPECT_LT(written, 100);
        }
        for (auto key : kTextKeys) {
            SCOPED_TRACE(std::string(file) + " " + std::string(key));
            int integers = 0;
            EXPECT_EQ(conversions(root[std::string(key)].asString(), integers), 0);
        }
    }
}

TEST(Texts, EachTutorialStepHasItsOwnTitleAndText) {
    for (std::string_view file : kLanguageFiles) {
        SCOPED_TRACE(std::string(file));
        Json::Value root = parse(file);
        std::set<std::string> seen;
        for (int step = 0; step < 3; ++step) {
            for (const char* prefix : {"GUIDE_TITLE_", "GUIDE_TEXT_"}) {
                seen.insert(root[prefix + std::to_string(step)].asString());
            }
        }
        EXPECT_EQ(seen.size(), 6u);
    }
}

namespace {

class GameTexts : public ::testing::Test {
protected:
    void SetUp() override {
        eng::FileUtils::destroyInstance();
        eng::FileUtils::getInstance()->setResourceRoot(TILMORAN_RESOURCES_DIR);
        LanUtils::destroyInstance();
    }
    void TearDown() override {
        LanUtils::destroyInstance();
        eng::JniHelper::clearHostMethods();
        eng::FileUtils::destroyInstance();
    }

    // A run of the game on the device: the host answers the language question, the search
    // paths are the device's, and the text service loads afresh.
    static LanUtils& startOn(const Device& device) {
        const bool chinese = device.searchPaths.front() == kChineseFolder;
        eng::JniHelper::registerHostMethod(hostbridge::kHostClass, "JNI_IsChineseSimplified", "()I",
                                           [chinese](const auto&) { return chinese ? 1 : 0; });
        eng::FileUtils::getInstance()->setSearchPaths(device.searchPaths);
        LanUtils::destroyInstance();
        return *LanUtils::getInstance();
    }

    static std::vector<std::string> allKeys() {
        std::vector<std::string> keys;
        for (auto key : kTextKeys) {
            keys.emplace_back(key);
        }
        for (auto key : kFormatKeys) {
            keys.emplace_back(key);
        }
        return keys;
    }
};

// Whether the text has words in Latin letters; the letter of a "%d" is not one.
bool hasLatinLetter(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%') {
            ++i;
            continue;
        }
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80 && std::isalpha(c)) {
            return true;
        }
    }
    return false;
}

} // namespace

TEST_F(GameTexts, EachDeviceReadsEveryTextFromItsOwnLanguageFile) {
    std::map<std::string, std::string> english;
    LanUtils& en = startOn(kEnglishDevice);
    for (const std::string& key : allKeys()) {
        SCOPED_TRACE("English " + key);
        const std::string text = en.getLocalString(key.c_str());
        // A key the file lacks comes back as the key itself.
        EXPECT_NE(text, key);
        EXPECT_FALSE(text.empty());
        english[key] = text;
    }

    LanUtils& cn = startOn(kChineseDevice);
    for (const std::string& key : allKeys()) {
        SCOPED_TRACE("Chinese " + key);
        const std::string text = cn.getLocalString(key.c_str());
        EXPECT_NE(text, key);
        EXPECT_FALSE(text.empty());
        // A key cn.json lacks falls back to the English text; only a text without words (a
        // bare count such as "×%d") may be the same in both.
        if (text == english[key]) {
            EXPECT_FALSE(hasLatinLetter(text)) << "falls back to English: " << text;
        }
    }
}

TEST_F(GameTexts, FormatTextsShowTheNumberOnEachDevice) {
    for (const Device& device : kDevices) {
        LanUtils& texts = startOn(device);
        for (auto key : kFormatKeys) {
            SCOPED_TRACE(std::string(device.name) + " " + std::string(key));
            const std::string shown = texts.getLocalFormat(std::string(key).c_str(), 1234);
            EXPECT_NE(shown.find("1234"), std::string::npos) << shown;
            EXPECT_EQ(shown.find('%'), std::string::npos) << shown;
        }
    }
}
