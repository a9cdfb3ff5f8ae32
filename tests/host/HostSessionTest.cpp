// The host session every host runs, on the real game over the headless backend: the test is
// the host, handing in touches, frames, the back key and the lifecycle as a window, a page or
// an activity would.
#include "platform/session/HostSession.h"
#include "platform/session/HostOverlay.h"
#include "tests/support/ProcessReset.h"

#include "app/PlaySceneProbe.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/director/ApplicationProvider.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/store/UserDefault.h"
#include "rules/Tray.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#ifndef TILMORAN_TEST_RESOURCES
#error "TILMORAN_TEST_RESOURCES must name the generated resources folder"
#endif

namespace hosttest {
namespace {

namespace fs = std::filesystem;
using session::TouchPhase;

constexpr float kFrame = 1.0f / 60;
// Design units on the 1080 x 1920 view the session is launched on.
const eng::Vec2 kSquareModeButton(540, 720);
// Where a finger puts a piece lifted from the tray on the middle of the square board (a
// lifted piece rides 200 units above the finger).
const eng::Vec2 kOverTheBoard(540, 994.3f);
// Off every piece and button, beside the tray.
const eng::Vec2 kAside(1000, 150);
const eng::Vec2 kFarAside(100, 1700);
constexpr int kMenuLayerTag = 1;
constexpr int kMenuTag = 20001;

// One launch of the game through the session, as a host does it: on a data folder whose square
// game has been played once (no tutorial), seeded, with the stand-ins on.
class SessionRun {
public:
    SessionRun() {
        testsupport::forgetProcess();
        eng::FileUtils::destroyInstance();
        dataDir_ = fs::temp_directory_path() / ("tilmoran-session-" + std::to_string(::getpid()) +
                                                "-" + std::to_string(++runs_));
        fs::remove_all(dataDir_);
        fs::create_directories(dataDir_);
        std::ofstream(dataDir_ / eng::UserDefault::kFileName)
            << R"({"find_key_playtimes1010": 1, "key_game_over1010": false,)"
            << R"( "key_store_score1010": 0})";

        app_ = createApplication();
        host_ = std::make_unique<session::HostSession>(*app_);
        session::HostOptions options;
        options.lang = "en";
        host_->useStandIns(options, session::HostOverlay::kSystemCjkFont);
        session::LaunchPlan plan;
        plan.resourceFolder = TILMORAN_TEST_RESOURCES;
        plan.dataFolder = dataDir_.string();
        plan.installAudio = [] {
            eng::AudioEngine::setBackend(std::make_unique<eng::RecordingAudioBackend>());
        };
        plan.installDrawing = [] {
            eng::headless::installHeadlessBackend(1080, 1920);
            return true;
        };
        plan.seed = 7;
        launched_ = host_->launch(plan);
        if (launched_)
            frames(1); // the menu comes in at the start of the first frame
    }

    ~SessionRun() {
        host_->shutDown();
        host_.reset();
        app_.reset();
        testsupport::forgetProcess();
        eng::FileUtils::destroyInstance();
        std::error_code ec;
        fs::remove_all(dataDir_, ec);
    }

    bool launched() const { return launched_; }
    session::HostSession& host() { return *host_; }
    session::HostOverlay& overlay() { return *host_->getOverlay(); }

    void frames(int count) {
        for (int i = 0; i < count; ++i)
            host_->frame(kFrame);
    }
    void seconds(double length) { frames(int(std::ceil(length / kFrame))); }

    bool isOnMenu() const {
        eng::Scene* running = eng::Director::getInstance()->getRunningScene();
        eng::Node* layer = running ? running->getChildByTag(kMenuLayerTag) : nullptr;
        return layer && dynamic_cast<eng::Menu*>(layer->getChildByTag(kMenuTag)) != nullptr;
    }
    // Taps the square mode's button and lets the fade end.
    bool openSquare() {
        host_->touchInDesign(TouchPhase::Began, 0, kSquareModeButton.x, kSquareModeButton.y);
        frames(1);
        host_->touchInDesign(TouchPhase::Ended, 0, kSquareModeButton.x, kSquareModeButton.y);
        seconds(0.6);
        const std::optional<autoplay::PlayScene> scene = autoplay::PlayScene::find();
        return scene && scene->isSquare() && scene->isTraySettled();
    }
    std::string storeFileText() const {
        std::ifstream in(dataDir_ / eng::UserDefault::kFileName);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    static inline int runs_ = 0;
    fs::path dataDir_;
    std::unique_ptr<eng::Application> app_;
    std::unique_ptr<session::HostSession> host_;
    bool launched_ = false;
};

int piecesPlaced() {
    const std::optional<autoplay::PlayScene> scene = autoplay::PlayScene::find();
    return scene ? game::getEmptySlotCount(scene->readTray()) : -1;
}

bool isDragging() {
    const std::optional<autoplay::PlayScene> scene = autoplay::PlayScene::find();
    return scene && scene->isDragging();
}

// One thing the host hands in: a finger (which one, what it does, where: the first tray slot
// or a point), a wait, or a trip to the background and back.
struct Step {
    enum class Kind { Touch, Wait, Background, Foreground } kind = Kind::Touch;
    int finger = 0;
    TouchPhase phase = TouchPhase::Began;
    bool atFirstSlot = false;
    eng::Vec2 at;
};

Step fingerAtSlot(int finger, TouchPhase phase) {
    return {Step::Kind::Touch, finger, phase, true, {}};
}
Step finger(int id, TouchPhase phase, eng::Vec2 at) {
    return {Step::Kind::Touch, id, phase, false, at};
}
Step wait() {
    return {Step::Kind::Wait, 0, TouchPhase::Began, false, {}};
}
Step background() {
    return {Step::Kind::Background, 0, TouchPhase::Began, false, {}};
}
Step foreground() {
    return {Step::Kind::Foreground, 0, TouchPhase::Began, false, {}};
}

struct TouchCase {
    const char* name;
    std::vector<Step> steps;
    int placed;    // pieces put on the board at the end
    bool dragging; // a piece is still held at the end
};

// Named in the test's output by its name rather than its bytes.
void PrintTo(const TouchCase& c, std::ostream* out) {
    *out << c.name;
}

class TouchRouteTest : public ::testing::TestWithParam<TouchCase> {};

TEST_P(TouchRouteTest, OneFingerDragsAndACancelReturnsThePiece) {
    SessionRun run;
    ASSERT_TRUE(run.launched());
    ASSERT_TRUE(run.openSquare());
    const eng::Vec2 slot = autoplay::PlayScene::find()->getSlotCentre(0);
    for (const Step& step : GetParam().steps) {
        switch (step.kind) {
        case Step::Kind::Touch: {
            const eng::Vec2 at = step.atFirstSlot ? slot : step.at;
            run.host().touchInDesign(step.phase, step.finger, at.x, at.y);
            run.frames(2);
            break;
        }
        case Step::Kind::Wait:
            run.seconds(0.5);
            break;
        case Step::Kind::Background:
            EXPECT_TRUE(run.host().enterBackground());
            break;
        case Step::Kind::Foreground:
            EXPECT_TRUE(run.host().enterForeground());
            run.frames(2);
            break;
        }
    }
    EXPECT_EQ(piecesPlaced(), GetParam().placed);
    EXPECT_EQ(isDragging(), GetParam().dragging);
}

INSTANTIATE_TEST_SUITE_P(
    Fingers, TouchRouteTest,
    ::testing::Values(
        TouchCase{"OneFingerPutsThePieceDown",
                  {fingerAtSlot(0, TouchPhase::Began), finger(0, TouchPhase::Moved, kOverTheBoard),
                   finger(0, TouchPhase::Ended, kOverTheBoard)},
                  1,
                  false},
        // Before the route a second finger's moves carried the held piece off and its release
        // dropped (here: returned) it, while a recording kept only the first finger.
        TouchCase{"ASecondFingerLeavesTheHeldPieceAlone",
                  {fingerAtSlot(0, TouchPhase::Began), finger(0, TouchPhase::Moved, kOverTheBoard),
                   finger(1, TouchPhase::Began, kAside), finger(1, TouchPhase::Moved, kFarAside),
                   finger(1, TouchPhase::Ended, kFarAside)},
                  0,
                  true},
        TouchCase{"TheFirstFingerStillPutsItDownAfterASecondOne",
                  {fingerAtSlot(0, TouchPhase::Began), finger(0, TouchPhase::Moved, kOverTheBoard),
                   finger(1, TouchPhase::Began, kAside), finger(1, TouchPhase::Moved, kFarAside),
                   finger(0, TouchPhase::Ended, kOverTheBoard),
                   finger(1, TouchPhase::Ended, kFarAside)},
                  1,
                  false},
        TouchCase{"ASecondFingerIsFollowedOnceTheFirstIsLifted",
                  {finger(0, TouchPhase::Began, kAside), finger(0, TouchPhase::Ended, kAside),
                   fingerAtSlot(1, TouchPhase::Began), finger(1, TouchPhase::Moved, kOverTheBoard),
                   finger(1, TouchPhase::Ended, kOverTheBoard)},
                  1,
                  false},
        TouchCase{"ACancelReturnsThePiece",
                  {fingerAtSlot(0, TouchPhase::Began), finger(0, TouchPhase::Moved, kOverTheBoard),
                   finger(0, TouchPhase::Cancelled, kOverTheBoard), wait()},
                  0,
                  false},
        // The system cancels the finger; its release after coming back reaches nothing.
        TouchCase{"TheBackgroundReturnsThePieceAndItsReleaseDropsNothing",
                  {fingerAtSlot(0, TouchPhase::Began), finger(0, TouchPhase::Moved, kOverTheBoard),
                   background(), foreground(), finger(0, TouchPhase::Ended, kOverTheBoard), wait()},
                  0,
                  false},
        TouchCase{"AFingerDownAfterTheBackgroundIsFollowed",
                  {finger(0, TouchPhase::Began, kAside), background(), foreground(),
                   fingerAtSlot(1, TouchPhase::Began), finger(1, TouchPhase::Moved, kOverTheBoard),
                   finger(1, TouchPhase::Ended, kOverTheBoard)},
                  1,
                  false}),
    [](const ::testing::TestParamInfo<TouchCase>& info) { return std::string(info.param.name); });

struct ClampCase {
    const char* name;
    double seconds;
    float used;
};

void PrintTo(const ClampCase& c, std::ostream* out) {
    *out << c.name;
}

class FrameClampTest : public ::testing::TestWithParam<ClampCase> {};

// The length used is the length the game and the stand-ins both see: an interstitial (two
// seconds) shows on after a stalled frame of three.
TEST_P(FrameClampTest, AFrameLastsAtMostAQuarterOfASecondAndNeverLessThanNothing) {
    SessionRun run;
    ASSERT_TRUE(run.launched());
    run.overlay().showInterstitial();
    run.frames(1);
    const unsigned long long framesBefore = eng::Director::getInstance()->getTotalFrames();
    EXPECT_FLOAT_EQ(run.host().frame(GetParam().seconds), GetParam().used);
    EXPECT_EQ(eng::Director::getInstance()->getTotalFrames(), framesBefore + 1)
        << "every frame is run, whatever its length";
    EXPECT_TRUE(run.overlay().isInterstitialShown());
    // Ordinary frames up to two frames before its end, then past it.
    const float left = session::HostOverlay::kInterstitialSeconds - kFrame - GetParam().used;
    run.frames(int(left / kFrame) - 2);
    EXPECT_TRUE(run.overlay().isInterstitialShown()) << "the stand-in counted the same length";
    run.frames(4);
    EXPECT_FALSE(run.overlay().isInterstitialShown());
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, FrameClampTest,
    ::testing::Values(ClampCase{"OneFrame", 1.0 / 60, 1.0f / 60},
                      ClampCase{"TheLongest", 0.25, 0.25f}, ClampCase{"AStall", 3.0, 0.25f},
                      ClampCase{"AClockThatWentBack", -1.0, 0.0f},
                      ClampCase{"NotANumber", std::numeric_limits<double>::quiet_NaN(), 0.0f},
                      ClampCase{"Endless", std::numeric_limits<double>::infinity(), 0.0f}),
    [](const ::testing::TestParamInfo<ClampCase>& info) { return std::string(info.param.name); });

enum class Cover { None, Interstitial, Video, Page };

struct BackCase {
    const char* name;
    bool inGame;
    Cover cover;
    bool used;        // back() says the key was used (else the host leaves)
    bool onMenuAfter; // where the player is once a fade would have ended
};

void PrintTo(const BackCase& c, std::ostream* out) {
    *out << c.name;
}

class BackRouteTest : public ::testing::TestWithParam<BackCase> {};

TEST_P(BackRouteTest, TheHostsScreensTakeTheKeyBeforeTheGame) {
    const BackCase& c = GetParam();
    SessionRun run;
    ASSERT_TRUE(run.launched());
    if (c.inGame) {
        ASSERT_TRUE(run.openSquare());
    }
    int rewards = 0;
    switch (c.cover) {
    case Cover::None:
        break;
    case Cover::Interstitial:
        run.overlay().showInterstitial();
        break;
    case Cover::Video:
        run.overlay().showRewardedVideo([&] { ++rewards; }, nullptr);
        break;
    case Cover::Page:
        run.overlay().showPage(session::HostOverlay::Page::Leaderboard, "the leaderboard");
        break;
    }
    run.frames(1);
    EXPECT_EQ(run.host().back(), c.used);
    run.seconds(0.6);
    EXPECT_FALSE(run.overlay().isInterstitialShown());
    EXPECT_FALSE(run.overlay().isVideoShown());
    EXPECT_FALSE(run.overlay().isPageShown());
    EXPECT_EQ(run.isOnMenu(), c.onMenuAfter);
    run.seconds(session::HostOverlay::kVideoSeconds);
    EXPECT_EQ(rewards, 0) << "a video the key skipped earns nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Screens, BackRouteTest,
    ::testing::Values(
        BackCase{"OnTheMenuTheHostLeaves", false, Cover::None, false, true},
        BackCase{"TheMenusInterstitialCloses", false, Cover::Interstitial, true, true},
        BackCase{"AGameGoesHome", true, Cover::None, true, true},
        BackCase{"AGamesInterstitialClosesAndTheGameStays", true, Cover::Interstitial, true, false},
        BackCase{"AGamesVideoIsSkipped", true, Cover::Video, true, false},
        BackCase{"AGamesHostPageCloses", true, Cover::Page, true, false}),
    [](const ::testing::TestParamInfo<BackCase>& info) { return std::string(info.param.name); });

// Going to the background stops the game and puts the store on the disk at once (the process
// may be ended there without another word), each only once however often the host says so;
// the host's own step runs before the store is written.
TEST(HostLifecycleTest, TheBackgroundStopsTheGameAndWritesTheStoreOnce) {
    SessionRun run;
    ASSERT_TRUE(run.launched());
    ASSERT_TRUE(run.openSquare());
    int steps = 0;
    std::string storeAtStep;
    run.host().setBackgroundStep([&] {
        ++steps;
        storeAtStep = run.storeFileText();
    });
    EXPECT_FALSE(run.host().enterForeground()) << "it is in the foreground already";

    const eng::Vec2 slot = autoplay::PlayScene::find()->getSlotCentre(0);
    run.host().touchInDesign(TouchPhase::Began, 0, slot.x, slot.y);
    run.frames(2);
    run.host().touchInDesign(TouchPhase::Moved, 0, kOverTheBoard.x, kOverTheBoard.y);
    run.frames(2);
    run.host().touchInDesign(TouchPhase::Ended, 0, kOverTheBoard.x, kOverTheBoard.y);
    run.frames(2);
    ASSERT_EQ(piecesPlaced(), 1);
    const std::string tray = eng::UserDefault::getInstance()->getStringForKey("key_shape_info1010");
    ASSERT_FALSE(tray.empty());

    EXPECT_TRUE(run.host().enterBackground());
    EXPECT_FALSE(eng::Director::getInstance()->isAnimating());
    EXPECT_EQ(steps, 1);
    EXPECT_NE(run.storeFileText().find(tray), std::string::npos)
        << "the move is on the disk without waiting for the writer's window";
    EXPECT_EQ(storeAtStep.find(tray), std::string::npos)
        << "the host's step runs before the store is written";
    EXPECT_FALSE(run.host().enterBackground());
    EXPECT_EQ(steps, 1);

    EXPECT_TRUE(run.host().enterForeground());
    EXPECT_TRUE(eng::Director::getInstance()->isAnimating());
    EXPECT_FALSE(run.host().enterForeground());
    EXPECT_TRUE(run.host().enterBackground()) << "a second trip goes as the first";
    EXPECT_EQ(steps, 2);
}

} // namespace
} // namespace hosttest
