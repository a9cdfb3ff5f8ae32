// The game launched as the hosts launch it: the real application object from the first frame,
// through the main menu, into both modes and back, with a scripted host and recorded sound.
#include "app/AppLifecycle.h"
#include "app/GameIndex.h"
#include "app/SceneManager.h"
#include "data/UserData.h"
#include "dialogs/WatchVideoDialog.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/director/ApplicationProvider.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/director/Transition.h"
#include "engine/files/FileUtils.h"
#include "engine/jni/JniHelper.h"
#include "engine/label/LabelBMFont.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TexturePreloader.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/store/UserDefault.h"
#include "game/scene/Game1010.h"
#include "game/scene/GameHex.h"
#include "game/scene/PlayScenePreload.h"
#include "host/HostBridge.h"
#include "services/LanUtils.h"
#include "services/SoundUtils.h"
#include "tests/support/AppHarness.h"
#include "tests/support/ProcessReset.h"
#include "tests/support/QuietHost.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

using eng::AudioCall;
using eng::Vec2;

constexpr int kPlayLayerTag = 1;
constexpr int kMenuTag = 20001;

struct LaunchSetup {
    int width = 1080;
    int height = 1920;
    bool chinese = false;
    std::string dataDir;

    static LaunchSetup screen(int width, int height) {
        LaunchSetup setup;
        setup.width = width;
        setup.height = height;
        return setup;
    }
    static LaunchSetup language(bool chinese) {
        LaunchSetup setup;
        setup.chinese = chinese;
        return setup;
    }
    static LaunchSetup data(const std::string& folder) {
        LaunchSetup setup;
        setup.dataDir = folder;
        return setup;
    }
};

// One run of the program: a fresh process as far as the game's singletons go.
class GameRun {
public:
    explicit GameRun(const LaunchSetup& launch) {
        testsupport::forgetProcess();
        auto backend = std::make_unique<eng::RecordingAudioBackend>();
        audio = backend.get();
        eng::AudioEngine::setBackend(std::move(backend));
        eng::FileUtils::getInstance()->setResourceRoot(TILMORAN_TEST_RESOURCES);
        testsupport::answerHostQuietly(launch.chinese, true);

        testsupport::HarnessOptions options;
        options.frameWidth = launch.width;
        options.frameHeight = launch.height;
        options.dataDir = launch.dataDir;
        options.setup.push_back([](testsupport::AppHarness& harness) {
            eng::UserDefault::setDataFolder(harness.dataDir());
        });
        harness = std::make_unique<testsupport::AppHarness>(createApplication(), options);
        harness->step(); // the menu comes in at the start of the first frame
    }
    ~GameRun() {
        harness.reset();
        testsupport::forgetProcess();
        eng::AudioEngine::destroyInstance();
        eng::FileUtils::destroyInstance();
    }

    eng::Node* playLayer() const { return harness->find({kPlayLayerTag}); }
    eng::Menu* menu() const { return harness->find<eng::Menu>({kPlayLayerTag, kMenuTag}); }
    Vec2 menuButtonCentre(int index) const {
        return testsupport::AppHarness::worldCenter(menu()->getChildren().at(index).get());
    }
    int countCalls(AudioCall::Kind kind) const {
        int n = 0;
        for (const AudioCall& call : audio->getCalls())
            n += call.kind == kind;
        return n;
    }

    std::unique_ptr<testsupport::AppHarness> harness;
    eng::RecordingAudioBackend* audio = nullptr;
};

struct DesignCase {
    int frameWidth, frameHeight;
    float designWidth, designHeight;
    eng::ResolutionPolicy policy;
};

const char* getPolicyName(eng::ResolutionPolicy policy) {
    return policy == eng::ResolutionPolicy::FIXED_HEIGHT ? "fixed height" : "fixed width";
}

// The frame names a screen case, in its test's name and in a failure.
std::string getFrameName(int width, int height) {
    return "Frame" + std::to_string(width) + "x" + std::to_string(height);
}

void PrintTo(const DesignCase& c, std::ostream* os) {
    *os << c.frameWidth << " x " << c.frameHeight << " frame: " << c.designWidth << " x "
        << c.designHeight << " design, " << getPolicyName(c.policy);
}

class DesignResolution : public testing::TestWithParam<DesignCase> {};

TEST_P(DesignResolution, FollowsTheScreenShapeWithoutBarsOrCuts) {
    const DesignCase c = GetParam();
    GameRun run(LaunchSetup::screen(c.frameWidth, c.frameHeight));
    eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
    EXPECT_STREQ(getPolicyName(view->getResolutionPolicy()), getPolicyName(c.policy));
    EXPECT_FLOAT_EQ(view->getVisibleSize().width, c.designWidth);
    EXPECT_FLOAT_EQ(view->getVisibleSize().height, c.designHeight);
    EXPECT_DOUBLE_EQ(eng::Director::getInstance()->getAnimationInterval(), double(1.0f / 60));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, DesignResolution,
    testing::Values(DesignCase{1080, 1920, 1080, 1920, eng::ResolutionPolicy::FIXED_HEIGHT},
                    DesignCase{1080, 2340, 1080, 2340, eng::ResolutionPolicy::FIXED_WIDTH},
                    DesignCase{720, 1280, 1080, 1920, eng::ResolutionPolicy::FIXED_HEIGHT},
                    DesignCase{1536, 2048, 1440, 1920, eng::ResolutionPolicy::FIXED_HEIGHT}),
    [](const testing::TestParamInfo<DesignCase>& info) {
        return getFrameName(info.param.frameWidth, info.param.frameHeight);
    });

TEST(Launch, SearchesTheChineseFolderFirstOnlyWhenTheHostSaysSo) {
    {
        GameRun run(LaunchSetup::language(true));
        EXPECT_EQ(eng::FileUtils::getInstance()->getSearchPaths(),
                  (std::vector<std::string>{"ipadhd_cn", "ipadhd_en"}));
    }
    GameRun run(LaunchSetup::language(false));
    EXPECT_EQ(eng::FileUtils::getInstance()->getSearchPaths(),
              (std::vector<std::string>{"ipadhd_en"}));
}

// The sounds and the play scenes' pictures are asked for with the frame after the menu's
// first: that first frame, the one a player waits for, waits on none of them.
TEST(Launch, CountsTheLaunchBeforeAnythingReadsItAndPreloadsTheSoundsBehindTheFirstFrame) {
    GameRun run(LaunchSetup{});
    EXPECT_EQ(UserData::sharedUserData()->getLaunchTime(), 1);
    auto* director = eng::Director::getInstance();
    EXPECT_TRUE(run.audio->getPreloadedNames().empty());
    EXPECT_FALSE(director->getTexturePreloader()->isBusy());
    EXPECT_FALSE(director->isIdle()) << "nothing wakes the loop for the preload";
    run.harness->step();
    EXPECT_EQ(run.audio->getPreloadedNames().size(), 11u);
    EXPECT_TRUE(director->getTexturePreloader()->isBusy());
    ASSERT_NE(dynamic_cast<GameIndex*>(run.playLayer()), nullptr);
}

struct MenuCase {
    int frameHeight;
    float squareY, hexY;
    const char* background;
};

void PrintTo(const MenuCase& c, std::ostream* os) {
    *os << "1080 x " << c.frameHeight << " frame: buttons at y " << c.squareY << " and " << c.hexY
        << " over " << c.background;
}

class MainMenu : public testing::TestWithParam<MenuCase> {};

TEST_P(MainMenu, PlacesTheModeButtonsFromTheScreenHeight) {
    const MenuCase c = GetParam();
    GameRun run(LaunchSetup::screen(1080, c.frameHeight));
    ASSERT_NE(run.menu(), nullptr);
    EXPECT_FLOAT_EQ(run.menuButtonCentre(0).x, 540);
    EXPECT_FLOAT_EQ(run.menuButtonCentre(0).y, c.squareY);
    EXPECT_FLOAT_EQ(run.menuButtonCentre(1).x, 540);
    EXPECT_FLOAT_EQ(run.menuButtonCentre(1).y, c.hexY);
    auto* background = dynamic_cast<eng::Sprite*>(run.playLayer()->getChildren().at(0).get());
    ASSERT_NE(background, nullptr);
    ASSERT_NE(background->getTexture(), nullptr);
    const std::string path = background->getTexture()->getPath();
    EXPECT_EQ(path.substr(path.rfind('/') + 1), c.background);
}

INSTANTIATE_TEST_SUITE_P(Screens, MainMenu,
                         testing::Values(MenuCase{1920, 720, 490, "index.jpg"},
                                         MenuCase{2340, 877.5f, 647.5f, "index_x.jpg"}),
                         [](const testing::TestParamInfo<MenuCase>& info) {
                             return getFrameName(1080, info.param.frameHeight);
                         });

TEST(MainMenu, EachButtonClicksAndStartsItsModeBeforeTheFadeEnds) {
    struct ModeCase {
        int button;
        bool isSquare;
    };
    for (ModeCase mode : {ModeCase{0, true}, ModeCase{1, false}}) {
        SCOPED_TRACE(mode.isSquare ? "square" : "hex");
        GameRun run(LaunchSetup{});
        run.audio->clear();
        run.harness->tap(run.menuButtonCentre(mode.button));
        EXPECT_EQ(run.audio->getPlayedNames().front(), "sound/click.mp3");

        auto* director = eng::Director::getInstance();
        ASSERT_TRUE(director->isInTransition());
        auto* fade = dynamic_cast<eng::TransitionScene*>(director->getRunningScene());
        ASSERT_NE(fade, nullptr);
        EXPECT_FLOAT_EQ(fade->getDuration(), 0.3f);
        eng::Node* layer = fade->getInScene()->getChildByTag(kPlayLayerTag);
        // startGame has already run: the first game of a mode is the tutorial.
        if (mode.isSquare) {
            ASSERT_NE(dynamic_cast<Game1010*>(layer), nullptr);
            EXPECT_TRUE(dynamic_cast<Game1010*>(layer)->isGuideRunning());
        } else {
            ASSERT_NE(dynamic_cast<GameHex*>(layer), nullptr);
            EXPECT_TRUE(dynamic_cast<GameHex*>(layer)->isGuideRunning());
        }
        run.harness->advance(0.5);
        EXPECT_FALSE(director->isInTransition());
        EXPECT_EQ(run.playLayer(), layer);
    }
}

// While the menu shows, everything the play scenes can show is decoded off the main thread:
// entering either mode (tutorial, tray, header, effects) then reads no picture, and the
// particle and praise-font pictures of the first clear are already there.
TEST(Launch, DecodesThePlayScenesPicturesWhileTheMenuShows) {
    for (int button : {0, 1}) {
        SCOPED_TRACE(button == 0 ? "square" : "hex");
        GameRun run(LaunchSetup{});
        auto* director = eng::Director::getInstance();
        run.harness->step(); // the preload starts with the second frame
        for (int i = 0; i < 600 && director->getTexturePreloader()->isBusy(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            run.harness->step();
        }
        ASSERT_FALSE(director->getTexturePreloader()->isBusy());
        eng::FileUtils* files = eng::FileUtils::getInstance();
        eng::TextureCache* cache = director->getTextureCache();
        for (const std::string& name : PlayScenePreload::getPictureNames())
            EXPECT_NE(cache->getTextureForKey(files->fullPathForFilename(name)), nullptr) << name;
        for (const std::string& page : eng::LabelBMFont::getPagePaths("font/baloo.fnt"))
            EXPECT_NE(cache->getTextureForKey(page), nullptr) << page;
        for (const std::string& name : PlayScenePreload::getParticleNames()) {
            auto system = eng::ParticleSystemQuad::create(name);
            ASSERT_NE(system, nullptr) << name;
            EXPECT_NE(system->getTexture(), nullptr) << name;
        }
        const std::size_t loaded = cache->getTextureCount();

        run.harness->tap(run.menuButtonCentre(button));
        run.harness->advance(1.5);
        ASSERT_NE(run.playLayer(), nullptr);
        EXPECT_EQ(cache->getTextureCount(), loaded);
    }
}

TEST(BackAction, LeadsHomeFromAPlaySceneAndLeavesFromTheMenu) {
    GameRun run(LaunchSetup{});
    EXPECT_FALSE(handleBackAction());
    run.harness->tap(run.menuButtonCentre(0));
    run.harness->advance(0.5);
    ASSERT_NE(dynamic_cast<Game1010*>(run.playLayer()), nullptr);
    EXPECT_TRUE(handleBackAction());
    run.harness->step();
    EXPECT_NE(dynamic_cast<GameIndex*>(run.playLayer()), nullptr);
}

// Both modes: a back key during the fade into the play scene, or a second one before the switch
// home has happened, is swallowed and changes nothing.
TEST(BackAction, DoesNothingWhileTheScreenIsChanging) {
    for (int button : {0, 1}) {
        SCOPED_TRACE(button == 0 ? "square" : "hex");
        GameRun run(LaunchSetup{});
        run.harness->tap(run.menuButtonCentre(button));
        ASSERT_TRUE(eng::Director::getInstance()->isInTransition());
        EXPECT_TRUE(handleBackAction());
        run.harness->advance(0.5);
        eng::Node* layer = run.playLayer();
        ASSERT_TRUE(dynamic_cast<Game1010*>(layer) || dynamic_cast<GameHex*>(layer))
            << "the fade went on into the play scene";

        EXPECT_TRUE(handleBackAction());
        EXPECT_TRUE(handleBackAction()) << "the switch home is already under way";
        run.harness->step();
        EXPECT_NE(dynamic_cast<GameIndex*>(run.playLayer()), nullptr);
        EXPECT_FALSE(handleBackAction());
    }
}

TEST(Lifecycle, BackgroundStopsTheFramesAndSoundForegroundResumesMusicOnlyWhenSwitchedOn) {
    GameRun run(LaunchSetup{});
    run.harness->tap(run.menuButtonCentre(0)); // a game start turns the music switch off
    run.harness->advance(0.5);
    run.audio->clear();

    run.harness->enterBackground();
    EXPECT_FALSE(eng::Director::getInstance()->isAnimating());
    EXPECT_EQ(run.countCalls(AudioCall::Kind::PauseAllEffects), 1);
    EXPECT_EQ(run.countCalls(AudioCall::Kind::PauseBackgroundMusic), 1);

    run.harness->enterForeground();
    EXPECT_TRUE(eng::Director::getInstance()->isAnimating());
    EXPECT_EQ(run.countCalls(AudioCall::Kind::ResumeAllEffects), 1);
    EXPECT_EQ(run.countCalls(AudioCall::Kind::ResumeBackgroundMusic), 0);

    UserData::sharedUserData()->setMusicEnable(true);
    run.harness->enterBackground();
    run.harness->enterForeground();
    EXPECT_EQ(run.countCalls(AudioCall::Kind::ResumeBackgroundMusic), 1);
}

int countPlays(const eng::RecordingAudioBackend& audio, const std::string& name) {
    int n = 0;
    for (const std::string& played : audio.getPlayedNames())
        n += played == name;
    return n;
}

TEST(Reward, ReachesOnlyARunningPlaySceneOnce) {
    GameRun run(LaunchSetup{});
    onRewardedVideoWatched(); // on the menu: dropped
    EXPECT_EQ(countPlays(*run.audio, "sound/useitem.mp3"), 0);

    run.harness->tap(run.menuButtonCentre(0));
    onRewardedVideoWatched(); // during the fade: dropped
    EXPECT_EQ(countPlays(*run.audio, "sound/useitem.mp3"), 0);

    run.harness->advance(0.5);
    onRewardedVideoWatched(); // no offer asked for it: dropped
    EXPECT_EQ(countPlays(*run.audio, "sound/useitem.mp3"), 0);

    auto* game = dynamic_cast<Game1010*>(run.playLayer());
    ASSERT_NE(game, nullptr);
    game->showWatchDialog(true, 1);
    game->showRewardVideo();
    onRewardedVideoWatched();
    EXPECT_EQ(countPlays(*run.audio, "sound/useitem.mp3"), 1);
    onRewardedVideoWatched(); // the same video a second time
    EXPECT_EQ(countPlays(*run.audio, "sound/useitem.mp3"), 1);
}

// The scene being left keeps drawing under the fade, but nothing it had scheduled may save over
// the game that replaces it: a burst of the old game's clear firing during a restart's fade
// would leave the old score in the store for the next launch.
TEST(SceneSwitch, ARestartStopsTheOldGameFromSavingOverTheNewOne) {
    GameRun run(LaunchSetup{});
    UserData::sharedUserData()->addPlayTime("1010"); // past the tutorial, whose points are not kept
    run.harness->tap(run.menuButtonCentre(0));
    run.harness->advance(0.5);
    auto* old = dynamic_cast<Game1010*>(run.playLayer());
    ASSERT_NE(old, nullptr);
    old->runAction(eng::Sequence::create(eng::DelayTime::create(0.1f),
                                         eng::CallFunc::create([old] { old->addScore(300); })));
    SceneManager::restartGame("1010");
    run.harness->advance(0.5);
    auto* fresh = dynamic_cast<Game1010*>(run.playLayer());
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old);
    EXPECT_EQ(fresh->getScore(), 0);
    EXPECT_EQ(UserData::sharedUserData()->restoreScore("1010"), 0);
}

// The last run ended in the middle of a clear: its stored score holds the clear's points,
// which the next launch settles into the best before anything shows it. A game that was over
// has nothing to settle.
TEST(Relaunch, SettlesAClearLeftUnfinishedIntoTheBestScore) {
    testsupport::TempDir data;
    data.write("UserDefault.json",
               R"({"find_key_playtimes1010": 1, "key_game_over1010": false,
                   "key_store_score1010": 500, "plumtide_key_best_score1010": 100,
                   "find_key_playtimesHEX": 1, "key_game_overHEX": true,
                   "key_store_scoreHEX": 700, "plumtide_key_best_scoreHEX": 50})");
    GameRun run(LaunchSetup::data(data.path()));
    EXPECT_EQ(UserData::sharedUserData()->getBestScore("1010"), 500);
    EXPECT_EQ(UserData::sharedUserData()->getBestScore("HEX"), 50);
}

TEST(Relaunch, TheSecondStartOfAModeIsNoTutorial) {
    testsupport::TempDir data;
    {
        GameRun first(LaunchSetup::data(data.path()));
        first.harness->tap(first.menuButtonCentre(0));
        first.harness->advance(0.5);
    }
    GameRun second(LaunchSetup::data(data.path()));
    EXPECT_EQ(UserData::sharedUserData()->getLaunchTime(), 2);
    second.harness->tap(second.menuButtonCentre(0));
    second.harness->advance(0.5);
    auto* game = dynamic_cast<Game1010*>(second.playLayer());
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->isGuideRunning());
}

// The host promises onRewardVideoComplete only for a video that earned its reward, and nothing
// at all for one that did not: the app coming back to the foreground (the video's activity has
// closed) lets the offer ask for another video, as onRewardVideoClosed would.
TEST(Reward, TheOfferAsksAgainOnceTheAppIsBackInTheForeground) {
    GameRun run(LaunchSetup{});
    int asked = 0;
    eng::JniHelper::registerHostMethod(hostbridge::kHostClass, "JNI_showRewardedVideo", "()V",
                                       [&asked](const auto&) {
                                           ++asked;
                                           return 0;
                                       });
    UserData::sharedUserData()->addPlayTime("1010"); // past the tutorial
    run.harness->tap(run.menuButtonCentre(0));
    run.harness->advance(0.5);
    auto* game = dynamic_cast<Game1010*>(run.playLayer());
    ASSERT_NE(game, nullptr);
    game->showWatchDialog(true, 1);
    run.harness->advance(0.6);
    WatchVideoDialog* offer = nullptr;
    for (const eng::RefPtr<eng::Node>& child : game->getChildren())
        offer = offer ? offer : dynamic_cast<WatchVideoDialog*>(child.get());
    ASSERT_NE(offer, nullptr);
    const Vec2 watch =
        testsupport::AppHarness::worldCenter(offer->getMenu()->getChildren().at(0).get());

    run.harness->tap(watch);
    run.harness->tap(watch);
    EXPECT_EQ(asked, 1) << "one video at a time";
    run.harness->enterBackground();
    run.harness->enterForeground();
    run.harness->step();
    run.harness->tap(watch);
    EXPECT_EQ(asked, 2) << "the offer asks again";
}

} // namespace
