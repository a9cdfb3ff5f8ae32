// The game on a resource folder with one file missing or damaged, each file of the folder in
// turn, in both languages: the launch, the menu, a move, every dialog over a play scene and a
// tutorial go on without a crash. Each case is its own test, so CTest runs it in a process of
// its own; the sanitizer build runs the same table.
#include "app/BackAction.h"
#include "app/RewardCallbacks.h"
#include "dialogs/LevelCompleteDialog.h"
#include "dialogs/MessageDialog.h"
#include "dialogs/ModalDialog.h"
#include "dialogs/NoMoveDialog.h"
#include "dialogs/PauseDialog.h"
#include "dialogs/VoteDialog.h"
#include "dialogs/WatchVideoDialog.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/backends/sdl/SdlAudioBackend.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/director/ApplicationProvider.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Menu.h"
#include "engine/store/UserDefault.h"
#include "game/scene/BoardSceneLayout.h"
#include "tests/support/AppHarness.h"
#include "tests/support/ProcessReset.h"
#include "tests/support/QuietHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#ifndef TILMORAN_TEST_RESOURCES
#error "TILMORAN_TEST_RESOURCES must name the generated resources folder"
#endif

namespace {

namespace fs = std::filesystem;
using eng::Vec2;

constexpr int kPlayLayerTag = 1;
constexpr int kIndexMenuTag = 20001;
// Design units at a 9:16 screen (the layout is the same at every such size).
const Vec2 kTraySlot0{207, 461.7f};
const Vec2 kSquareCell00{90, 744.3f};
constexpr float kPieceLift = 200;

enum class Harm { Removed, Damaged };

struct ResourceCase {
    std::string file; // relative to the resource folder
    Harm harm;
    bool chinese;
};
void PrintTo(const ResourceCase& c, std::ostream* out) {
    *out << (c.harm == Harm::Removed ? "removed " : "damaged ") << c.file
         << (c.chinese ? " (zh)" : " (en)");
}

std::vector<std::string> resourceFiles() {
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(TILMORAN_TEST_RESOURCES, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it->is_regular_file())
            files.push_back(fs::relative(it->path(), TILMORAN_TEST_RESOURCES).generic_string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<ResourceCase> allCases() {
    std::vector<ResourceCase> cases;
    for (bool chinese : {false, true})
        for (Harm harm : {Harm::Removed, Harm::Damaged})
            for (const std::string& file : resourceFiles())
                cases.push_back({file, harm, chinese});
    return cases;
}

std::string caseName(const ::testing::TestParamInfo<ResourceCase>& info) {
    std::string name = std::string(info.param.chinese ? "Zh_" : "En_") +
                       (info.param.harm == Harm::Removed ? "Removed_" : "Damaged_");
    for (char c : info.param.file)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

// The first half of the file kept, the rest overwritten: headers that parse, then garbage.
void damage(const fs::path& original, const fs::path& copy) {
    std::ifstream in(original, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::size_t i = bytes.size() / 2; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(0xA5 ^ (i * 131));
    if (bytes.empty())
        bytes = "\xA5\x5A";
    std::ofstream(copy, std::ios::binary) << bytes;
}

// The resource folder with every file linked but the harmed one.
void buildResources(const fs::path& root, const ResourceCase& c) {
    for (const std::string& file : resourceFiles()) {
        const fs::path original = fs::path(TILMORAN_TEST_RESOURCES) / file;
        const fs::path copy = root / file;
        fs::create_directories(copy.parent_path());
        if (file != c.file)
            fs::create_symlink(original, copy);
        else if (c.harm == Harm::Damaged)
            damage(original, copy);
    }
}

// Square played before, its game one single away from stuck (full but for the bottom-left
// 2 x 2; two 3 x 3s to come) with one refresh; the third launch, and the fourth game, so the
// rating prompt opens with it.
std::string storeText() {
    std::string board;
    for (int row = 0; row < 10; ++row)
        for (int col = 0; col < 10; ++col)
            if (row > 1 || col > 1)
                board += (board.empty() ? "" : ",") + std::to_string(row) + "," +
                         std::to_string(col) + ",1";
    return "{\"launch_time\": 2, \"find_key_playtimes1010\": 3, \"key_game_over1010\": false,"
           " \"key_board_info1010\": \"" +
           board +
           "\", \"key_shape_info1010\": \"0,1,0,18,2,1,18,3,2\","
           " \"key_store_score1010\": 120, \"key_store_refresh_time1010\": 1}";
}

class GameRun {
public:
    GameRun(const fs::path& resources, const std::string& data, bool chinese) {
        testsupport::forgetProcess();
        std::string error;
        if (auto sound = eng::sdl::SdlAudioBackend::open(&error))
            eng::AudioEngine::setBackend(std::move(sound));
        else
            eng::AudioEngine::setBackend(std::make_unique<eng::RecordingAudioBackend>());
        eng::FileUtils::getInstance()->setResourceRoot(resources.string());
        testsupport::answerHostQuietly(chinese, true);
        testsupport::HarnessOptions options;
        // Small, so the software renderer's frames are cheap; design units stay the same.
        options.frameWidth = 90;
        options.frameHeight = 160;
        options.dataDir = data;
        options.setup.push_back([](testsupport::AppHarness& harness) {
            eng::UserDefault::setDataFolder(harness.dataDir());
            // Pictures are decoded and texts rasterised as on a screen.
            if (auto software = eng::sdl::SdlRenderer::createSoftware(90, 160))
                eng::Director::getInstance()->setRenderer(std::move(software));
        });
        harness = std::make_unique<testsupport::AppHarness>(createApplication(), options);
        harness->step();
    }
    ~GameRun() {
        harness.reset();
        testsupport::forgetProcess();
        eng::AudioEngine::destroyInstance();
        eng::FileUtils::destroyInstance();
    }

    // Time goes by in frames of a slow phone (a fifteenth of a second): the screens are the
    // same, for a quarter of the frames to draw.
    void wait(double seconds) {
        constexpr float kSlowFrame = 1.0f / 15;
        for (double left = seconds; left > 1e-6; left -= kSlowFrame)
            eng::Director::getInstance()->tick(kSlowFrame);
    }

    eng::Node* playLayer() const { return harness->find({kPlayLayerTag}); }
    template <class D> D* dialog() const {
        eng::Node* layer = playLayer();
        if (!layer)
            return nullptr;
        for (const eng::RefPtr<eng::Node>& child : layer->getChildren())
            if (auto* found = dynamic_cast<D*>(child.get()))
                return found;
        return nullptr;
    }
    void tapCentreOf(const eng::Node* node) {
        const eng::Size size = node->getContentSize();
        harness->tap(node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2)));
    }
    // Taps a button of a menu; false when there is none to tap.
    bool tapMenuItem(eng::Node* menu, int index) {
        if (!menu || index >= static_cast<int>(menu->getChildrenCount()))
            return false;
        tapCentreOf(menu->getChildren().at(index).get());
        return true;
    }
    bool tapDialogButton(ModalDialog* dialog, int index) {
        return dialog && tapMenuItem(dialog->getMenu(), index);
    }
    bool tapModeButton(int index) {
        eng::Node* layer = playLayer();
        return layer && tapMenuItem(layer->getChildByTag(kIndexMenuTag), index);
    }
    bool tapPause() {
        eng::Node* layer = playLayer();
        return layer && tapMenuItem(layer->getChildByTag(game::kButtonMenuTag), 0);
    }

    std::unique_ptr<testsupport::AppHarness> harness;
};

class DamagedResources : public ::testing::TestWithParam<ResourceCase> {};

TEST_P(DamagedResources, TheGamePlaysThroughItsScreensWithoutACrash) {
    const ResourceCase& c = GetParam();
    testsupport::TempDir folder;
    const fs::path resources = fs::path(folder.path()) / "resources";
    buildResources(resources, c);
    folder.write("data/UserDefault.json", storeText());
    GameRun run(resources, folder.file("data"), c.chinese);

    // Into the square game; the rating prompt comes with it and is closed.
    ASSERT_TRUE(run.tapModeButton(0)) << "the menu's buttons";
    run.wait(0.6);
    EXPECT_TRUE(run.tapDialogButton(run.dialog<VoteDialog>(), 2)) << "the rating prompt";
    run.wait(0.5);
    // The pause menu, and back to the game.
    EXPECT_TRUE(run.tapPause());
    run.wait(0.4);
    EXPECT_TRUE(run.tapDialogButton(run.dialog<PauseDialog>(), 0)) << "the pause menu";
    run.wait(0.4);

    // The single into the corner leaves a tray that fits nowhere: the no-move banner, then the
    // offer of a video, whose reward revives the game with a message.
    run.harness->touchDown(kTraySlot0);
    run.wait(0.2);
    run.harness->touchMove(Vec2(kSquareCell00.x, kSquareCell00.y - kPieceLift));
    run.harness->step();
    run.harness->touchUp(Vec2(kSquareCell00.x, kSquareCell00.y - kPieceLift));
    run.wait(1.0);
    EXPECT_NE(run.dialog<NoMoveDialog>(), nullptr) << "the no-move banner";
    run.wait(2.6);
    EXPECT_TRUE(run.tapDialogButton(run.dialog<WatchVideoDialog>(), 0)) << "the video offer";
    RewardVideoWatchComplete("");
    run.wait(0.5);
    EXPECT_NE(run.dialog<MessageDialog>(), nullptr) << "the revive's message";
    run.wait(0.5);

    // Home, then the hex tutorial, and back.
    EXPECT_TRUE(run.tapPause());
    run.wait(0.4);
    EXPECT_TRUE(run.tapDialogButton(run.dialog<PauseDialog>(), 2)) << "home from the pause";
    run.wait(0.5);
    EXPECT_TRUE(run.tapModeButton(1)) << "the menu again";
    run.wait(0.8);
    BackAction::onBackKey();
    run.wait(0.5);

    // A square game stuck for good: the banner, then the game-over dialog, and a restart.
    eng::UserDefault* store = eng::UserDefault::getInstance();
    store->setStringForKey("key_shape_info1010", "18,1,0,18,2,1,18,3,2");
    store->setIntegerForKey("key_store_refresh_time1010", 0);
    EXPECT_TRUE(run.tapModeButton(0));
    run.wait(4.0);
    EXPECT_TRUE(run.tapDialogButton(run.dialog<LevelCompleteDialog>(), 0)) << "game over";
    run.wait(0.4);
}

INSTANTIATE_TEST_SUITE_P(EveryFile, DamagedResources, ::testing::ValuesIn(allCases()), caseName);

} // namespace
