// Name lookup through the search paths: order, the root as last resort, names kept inside.
#include "engine/files/FileUtils.h"
#include "engine/store/UserDefault.h"
#include "tests/engine/support/LogCapture.h"
#include "tests/support/AppHarness.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using eng::FileUtils;

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root.write("ipadhd_cn/title.png", "cn title");
        root.write("ipadhd_en/title.png", "en title");
        root.write("ipadhd_en/sound/click.mp3", "click");
        root.write("ipadhd_en/dots..png", "dots");
        root.write("language/en.json", "{}");
        root.write("ipadhd_en/folder.png/inside", "a folder named like a picture");
        secret = outside.write("secret.txt", "secret");
        files().setResourceRoot(root.path());
        files().setSearchPaths({"ipadhd_cn", "ipadhd_en"});
    }
    void TearDown() override { FileUtils::destroyInstance(); }

    FileUtils& files() { return *FileUtils::getInstance(); }

    testsupport::TempDir root;
    testsupport::TempDir outside;
    std::string secret;
};

TEST_F(FileUtilsTest, TheFirstSearchFolderThatHasTheFileWins) {
    struct Case {
        std::string name;
        std::string expected; // relative to the root, "" for not found
    };
    const Case cases[] = {
        {"title.png", "ipadhd_cn/title.png"},
        {"sound/click.mp3", "ipadhd_en/sound/click.mp3"},
        {"./sound/click.mp3", "ipadhd_en/./sound/click.mp3"},
        {"dots..png", "ipadhd_en/dots..png"},
        {"language/en.json", "language/en.json"}, // the root is searched last
        {"missing.png", ""},
        {"sound", ""},      // a folder is not a file
        {"folder.png", ""}, // nor one named like a file
        {"", ""},
    };
    for (const Case& c : cases) {
        const std::string expected = c.expected.empty() ? "" : root.file(c.expected);
        EXPECT_EQ(files().fullPathForFilename(c.name), expected) << c.name;
        EXPECT_EQ(files().isFileExist(c.name), !c.expected.empty()) << c.name;
    }
}

TEST_F(FileUtilsTest, NewSearchPathsTakeEffectAtOnce) {
    EXPECT_EQ(files().getStringFromFile("title.png"), "cn title");
    files().setSearchPaths({"ipadhd_en"});
    EXPECT_EQ(files().getStringFromFile("title.png"), "en title");
    EXPECT_EQ(files().getSearchPaths(), std::vector<std::string>{"ipadhd_en"});

    // An absolute search path is used as it is, not under the root.
    files().setSearchPaths({outside.path(), "ipadhd_en"});
    EXPECT_EQ(files().fullPathForFilename("secret.txt"), secret);
}

TEST_F(FileUtilsTest, NamesCannotReachOutsideTheSearchFolders) {
    const std::string escapes[] = {
        "../secret.txt",
        "../../secret.txt",
        "ipadhd_en/../../secret.txt",
        "sound/../title.png", // harmless here, but ".." is refused wherever it appears
        "..",
        "sound/..",
    };
    for (const std::string& name : escapes) {
        EXPECT_EQ(files().fullPathForFilename(name), "") << name;
    }
    // An escape that names a real file outside the root is not read either.
    const std::string relativeToRoot =
        "../" + std::filesystem::path(outside.path()).filename().string() + "/secret.txt";
    LogCapture logged;
    EXPECT_EQ(files().getStringFromFile(relativeToRoot), "");
    EXPECT_EQ(logged.lines.size(), 1u);

    // A path given absolute is the caller's own choice.
    EXPECT_EQ(files().fullPathForFilename(secret), secret);
}

TEST_F(FileUtilsTest, ReadsWholeFilesAndLogsTheMissingOnes) {
    const std::string bytes("\x00\x01\xff\x89PNG\r\n", 8);
    root.write("ipadhd_en/raw.bin", bytes);
    EXPECT_EQ(files().getDataFromFile("raw.bin"),
              std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    EXPECT_EQ(files().getStringFromFile("raw.bin"), bytes);

    LogCapture logged;
    EXPECT_TRUE(files().getDataFromFile("missing.bin").empty());
    EXPECT_EQ(files().getStringFromFile("missing.txt"), "");
    EXPECT_EQ(logged.lines.size(), 2u);
    // Looking is not an error.
    EXPECT_FALSE(files().isFileExist("missing.txt"));
    EXPECT_EQ(logged.lines.size(), 2u);
}

TEST_F(FileUtilsTest, TheWritablePathIsTheDataFolder) {
    eng::UserDefault::setDataFolder("/some/data");
    EXPECT_EQ(files().getWritablePath(), "/some/data/");
    eng::UserDefault::setDataFolder("");
}

} // namespace
