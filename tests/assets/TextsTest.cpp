// Both language files parse, hold every key the game looks up, and their formats are safe.
#include "tests/assets/Resources.h"
#include "tools/assetgen/AssetList.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdio>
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
