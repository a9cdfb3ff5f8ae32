// A seeded monkey on the real application: random touches and drags weighted towards the tray,
// the board and whatever buttons are on screen (the menu's, the header's, any dialog's), the
// back action, trips to the background, rewarded videos answered or skipped, and relaunches on
// the same data folder in both languages and several frame sizes. After every relaunch the
// store is read as it lies on disk, and a resumed game is compared with it. The sanitizer
// build watches every step.
#include "engine/director/ApplicationProvider.h"
#include "engine/director/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "tests/support/AutoPlayer.h"
#include "tests/support/PlayLaunch.h"
#include "tests/support/StoreCheck.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using testsupport::AppHarness;
using testsupport::PlayBoard;
using testsupport::PlayLaunch;
using testsupport::PlayLaunchOptions;
using testsupport::PlayScene;

struct FrameSize {
    int width, height;
};
// A 16:9 phone, a long screen, a small scaled one, a short window and a tablet's shape.
const FrameSize kFrameSizes[] = {{1080, 1920}, {1080, 2340}, {720, 1280}, {600, 800}, {1440, 1920}};

struct MonkeyCounts {
    long events = 0; // touches (down, move, up, cancel), back, background, foreground, relaunch
    long relaunches = 0;
    long storeChecks = 0;
    long resumesCompared = 0;
    long buttonTaps = 0;
    long dialogTaps = 0; // on a play scene with more buttons up than its pause button
    long trayDrags = 0;
    long placed = 0; // tray drags that left a piece on the board
    long videoAnswers = 0;
    long gameOversSaved = 0; // relaunches that found a game recorded as over
    long playFrames = 0;
    std::vector<std::string> findings;
};

bool isShown(const eng::Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible() || !node->isRunning())
            return false;
    }
    return true;
}

// Every enabled button of every menu on screen, in world coordinates: the dialogs are found as
// they come, with nothing known of them beforehand.
std::vector<eng::Rect> findButtons(eng::Node* root) {
    std::vector<eng::Rect> found;
    std::function<void(eng::Node*)> walk = [&](eng::Node* node) {
        if (auto* menu = dynamic_cast<eng::Menu*>(node); menu && isShown(menu)) {
            for (const auto& child : menu->getChildren()) {
                auto* item = dynamic_cast<eng::MenuItem*>(child.get());
                if (!item || !item->isVisible() || !item->isEnabled())
                    continue;
                const eng::Rect box = item->getBoundingBox();
                const eng::Vec2 a = menu->convertToWorldSpace(box.origin);
                const eng::Vec2 b =
                    menu->convertToWorldSpace(eng::Vec2(box.getMaxX(), box.getMaxY()));
                found.emplace_back(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                                   std::abs(b.y - a.y));
            }
        }
        for (const auto& child : node->getChildren())
            walk(child.get());
    };
    if (root)
        walk(root);
    return found;
}

class Monkey {
public:
    Monkey(unsigned seed, long targetEvents, std::string dataDir)
        : rng(seed), seed(seed), target(targetEvents), dataDir(std::move(dataDir)) {}

    MonkeyCounts run() {
        relaunch();
        while (counts.events < target && counts.findings.size() < 20)
            act();
        player.reset();
        launch.reset();
        checkStore("at the end");
        return counts;
    }

private:
    AppHarness& app() { return launch->harness(); }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng); }
    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

    void finding(const std::string& what) {
        counts.findings.push_back("seed " + std::to_string(seed) + ", event " +
                                  std::to_string(counts.events) + ": " + what);
    }

    std::vector<testsupport::SavedGame> checkStore(const std::string& when) {
        ++counts.storeChecks;
        std::vector<testsupport::SavedGame> saved;
        for (const std::string& problem : testsupport::checkDataFolder(dataDir, &saved))
            finding(when + ": " + problem);
        return saved;
    }

    // Leaves the program and starts it again on the same folder, maybe in another language
    // and frame size; the store is read as it lies on disk in between.
    void relaunch() {
        ++counts.events;
        ++counts.relaunches;
        player.reset();
        launch.reset();
        const std::vector<testsupport::SavedGame> saved = checkStore("after a relaunch");
        for (const testsupport::SavedGame& game : saved)
            counts.gameOversSaved += game.gameOver;
        const FrameSize size = kFrameSizes[pick(0, int(std::size(kFrameSizes)) - 1)];
        PlayLaunchOptions options;
        options.dataDir = dataDir;
        options.seed = unsigned(rng());
        options.frameWidth = size.width;
        options.frameHeight = size.height;
        options.chinese = chance(0.5);
        options.rewardedVideoReady = chance(0.7);
        launch = std::make_unique<PlayLaunch>(options);
        playerSteps = pick(1, 6);
        player = std::make_unique<testsupport::AutoPlayer>(app(), playerSteps);
        videoAnswered = 0;
        if (!launch->isOnMenu()) {
            finding("the relaunch did not come up on the menu");
            return;
        }
        // Often straight back into a saved game, which must be the one on disk.
        if (saved.size() == 2 && chance(0.6)) {
            const PlayBoard board = chance(0.5) ? PlayBoard::Square : PlayBoard::Hex;
            const testsupport::SavedGame& game = saved[board == PlayBoard::Square ? 0 : 1];
            if (!launch->openMode(board)) {
                finding("the menu's mode button did not open its game");
                return;
            }
            if (game.board && !game.gameOver && game.playTimes > 0) {
                ++counts.resumesCompared;
                for (const std::string& problem : testsupport::compareResumed(app(), game))
                    finding(problem);
            }
        }
    }

    eng::Vec2 anywhere() {
        const eng::Size win = eng::Director::getInstance()->getWinSize();
        return eng::Vec2(uniform(0, win.width), uniform(0, win.height));
    }

    void down(eng::Vec2 at) {
        ++counts.events;
        app().touchDown(at);
        frames(1);
    }
    void move(eng::Vec2 to) {
        ++counts.events;
        app().touchMove(to);
        frames(1);
    }
    void up(eng::Vec2 at) {
        ++counts.events;
        app().touchUp(at);
        frames(1);
    }
    void frames(int n) {
        app().step(n);
        if (PlayScene::find(app()))
            counts.playFrames += n;
    }

    // A finger from `from` to `to` in a few moves; sometimes the system takes the touch away
    // half-way (a cancelled touch, or the program sent to the background).
    void drag(eng::Vec2 from, eng::Vec2 to) {
        down(from);
        const int steps = pick(1, 8);
        for (int i = 1; i <= steps; ++i) {
            move(from + (to - from) * (float(i) / float(steps)) +
                 eng::Vec2(uniform(-6, 6), uniform(-6, 6)));
            if (i == steps / 2 && chance(0.03)) {
                ++counts.events;
                app().touchCancel(to);
                frames(1);
                return;
            }
            if (i == steps / 2 && chance(0.02)) {
                trip();
                return;
            }
        }
        up(to);
    }

    void trip() {
        counts.events += 2;
        app().enterBackground();
        app().step(pick(0, 20)); // no frame runs in the background
        app().enterForeground();
        frames(1);
    }

    void answerVideo() {
        ++counts.events;
        ++counts.videoAnswers;
        ++videoAnswered;
        if (chance(0.6))
            onRewardedVideoWatched();
        onRewardedVideoClosed();
        frames(1);
    }

    void act() {
        if (launch->getVideoRequests() > videoAnswered && chance(0.3)) {
            answerVideo();
            return;
        }
        const std::optional<PlayScene> scene = PlayScene::find(app());
        const double roll = uniform(0, 1);
        if (scene && roll < 0.60) {
            // A tray piece towards the board: most moves of a real player.
            ++counts.trayDrags;
            const int slot = pick(0, 2);
            const game::BoardGeometry& geometry = scene->readBoard().getGeometry();
            const hexPosition cell =
                geometry.cells[std::size_t(pick(0, int(geometry.cells.size()) - 1))];
            const eng::Vec2 from =
                scene->getSlotCentre(slot) + eng::Vec2(uniform(-60, 60), uniform(-60, 60));
            // The piece rides above the finger, so the finger aims a little below the cell.
            const eng::Vec2 to = scene->getCellWorldCentre(cell) - eng::Vec2(0, uniform(0, 260));
            const game::Tray before = scene->readTray();
            // Half the time a player who means it: a piece that fits, dropped where it fits,
            // which fills boards up to their game overs and dialogs.
            std::optional<testsupport::PlannedMove> planned;
            if (chance(0.5))
                planned = player->planMove();
            if (planned && player->pickUp(planned->slot)) {
                counts.events += 2 + playerSteps; // down, the moves, up
                player->moveToward(planned->anchorCell, chance(0.9) ? 1.0f : uniform(0.3f, 1.2f));
                player->release();
                frames(1);
            } else if (!planned) {
                drag(from, to);
            } else {
                ++counts.events;
                app().touchUp(player->getTouchLocation());
                frames(1);
            }
            if (const std::optional<PlayScene> after = PlayScene::find(app());
                after && !before[std::size_t(slot)] == false && after->readTray() != before)
                ++counts.placed;
            if (chance(0.5))
                frames(pick(1, 30));
            return;
        }
        if (roll < 0.74) {
            const std::vector<eng::Rect> buttons = findButtons(app().scene());
            if (!buttons.empty()) {
                ++counts.buttonTaps;
                if (scene && buttons.size() > 1)
                    ++counts.dialogTaps;
                const eng::Rect& b = buttons[std::size_t(pick(0, int(buttons.size()) - 1))];
                const eng::Vec2 at(uniform(b.getMinX(), b.getMaxX()),
                                   uniform(b.getMinY(), b.getMaxY()));
                down(at);
                if (chance(0.1))
                    move(at + eng::Vec2(uniform(-300, 300), uniform(-300, 300)));
                up(at);
                frames(pick(1, 40));
                return;
            }
        }
        if (roll < 0.80) {
            const eng::Vec2 at = anywhere();
            down(at);
            up(at);
            return;
        }
        if (roll < 0.85) {
            drag(anywhere(), anywhere());
            return;
        }
        if (roll < 0.93) {
            // Let the game's own time pass: clears, game-over checks, dialogs coming in.
            frames(chance(0.2) ? pick(60, 200) : pick(1, 20));
            return;
        }
        if (roll < 0.965) {
            ++counts.events;
            if (!handleBackAction()) {
                relaunch(); // back on the menu leaves the program
                return;
            }
            frames(pick(1, 30));
            return;
        }
        if (roll < 0.993) {
            trip();
            return;
        }
        relaunch();
    }

    std::mt19937 rng;
    unsigned seed;
    long target;
    std::string dataDir;
    std::unique_ptr<PlayLaunch> launch;
    std::unique_ptr<testsupport::AutoPlayer> player;
    int videoAnswered = 0;
    int playerSteps = 1;
    MonkeyCounts counts;
};

struct MonkeyShard {
    unsigned seed;
    long events;
};

// What a failing shard's name line shows, instead of its bytes.
void PrintTo(const MonkeyShard& shard, std::ostream* out) {
    *out << "seed " << shard.seed << ", " << shard.events << " events";
}

class MonkeyRun : public testing::TestWithParam<MonkeyShard> {};

TEST_P(MonkeyRun, RandomInputNeverBreaksTheGameOrItsStore) {
    testsupport::TempDir data;
    Monkey monkey(GetParam().seed, GetParam().events, data.path());
    const MonkeyCounts counts = monkey.run();
    std::printf(
        "monkey seed %u: %ld events (%ld tray drags placing %ld pieces, %ld button taps "
        "of which %ld on "
        "dialogs, %ld video answers, "
        "%ld relaunches, %ld store checks, %ld resumed games compared, %ld games seen over, "
        "%ld play frames), "
        "%zu findings\n",
        GetParam().seed, counts.events, counts.trayDrags, counts.placed, counts.buttonTaps,
        counts.dialogTaps, counts.videoAnswers, counts.relaunches, counts.storeChecks,
        counts.resumesCompared, counts.gameOversSaved, counts.playFrames, counts.findings.size());
    for (const std::string& f : counts.findings)
        ADD_FAILURE() << f;
    EXPECT_GE(counts.events, GetParam().events);
    // A monkey that never reached a play scene or a relaunch has not done its work.
    EXPECT_GT(counts.playFrames, 0);
    EXPECT_GT(counts.relaunches, 1);
    RecordProperty("events", int(counts.events));
    RecordProperty("findings", int(counts.findings.size()));
}

// Eight shards of 25,000 events: 200,000 in all, run side by side by CTest.
INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyRun,
                         testing::Values(MonkeyShard{101, 25000}, MonkeyShard{202, 25000},
                                         MonkeyShard{303, 25000}, MonkeyShard{404, 25000},
                                         MonkeyShard{505, 25000}, MonkeyShard{606, 25000},
                                         MonkeyShard{707, 25000}, MonkeyShard{808, 25000}),
                         [](const testing::TestParamInfo<MonkeyShard>& info) {
                             return "Seed" + std::to_string(info.param.seed);
                         });

} // namespace
