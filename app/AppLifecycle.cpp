#include "app/AppLifecycle.h"

#include "app/RewardCallbacks.h"
#include "app/SceneManager.h"
#include "data/UserData.h"
#include "dialogs/SceneSwitch.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/files/FileUtils.h"
#include "engine/label/Label.h"
#include "engine/render/TextureCache.h"
#include "game/scene/PlayScenePreload.h"
#include "services/FindUtils.h"
#include "services/SoundUtils.h"
#include "services/Utils.h"

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr float kDesignWidth = 1080;
constexpr float kDesignHeight = 1920;
// Written by the asset generator beside the language folders.
constexpr const char* kPictureSizesFile = "picture-sizes.txt";
} // namespace

AppLifecycle::~AppLifecycle() = default;

void AppLifecycle::initGLContextAttrs() {
    eng::GLContextAttrs attrs;
    attrs.redBits = attrs.greenBits = attrs.blueBits = attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    attrs.multisamplingCount = 0;
    eng::GLView::setGLContextAttrs(attrs);
}

bool AppLifecycle::applicationDidFinishLaunching() {
    auto* director = eng::Director::getInstance();
    eng::GLView* view = director->getOpenGLView();
    director->setOpenGLView(view);
    director->setAnimationInterval(1.0f / 60);

    // No design resolution is in force yet, so the long-screen test sees the window's own shape.
    eng::ResolutionPolicy policy = eng::ResolutionPolicy::FIXED_HEIGHT;
    if (!Utils::isIPad() && FindUtils::isIPhoneX())
        policy = eng::ResolutionPolicy::FIXED_WIDTH;
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, policy);

    std::vector<std::string> searchPaths;
    if (Utils::isChineseSimplified())
        searchPaths.push_back("ipadhd_cn");
    searchPaths.push_back("ipadhd_en");
    eng::FileUtils::getInstance()->setSearchPaths(searchPaths);
    // Both languages ship the same font name: a label whose font is missing or damaged is
    // drawn in the other language's (the Chinese one covers the Latin letters too).
    eng::Label::setFallbackFonts({"ipadhd_en/" + std::string(Utils::getFontEmbed()),
                                  "ipadhd_cn/" + std::string(Utils::getFontEmbed())});
    // A picture that cannot be loaded is drawn as a box of the size it is made at, so the
    // screen keeps its layout and shows what is missing.
    eng::FileUtils* files = eng::FileUtils::getInstance();
    if (files->isFileExist(kPictureSizesFile))
        director->getTextureCache()->readExpectedSizes(files->getStringFromFile(kPictureSizesFile));

    // A host that wants a repeatable game (the desktop program's --seed) seeds again after
    // the launch (seedRandomDraws); nothing here draws before it can.
    Utils::seedRandom(static_cast<std::uint32_t>(std::time(nullptr)));

    // The launch count must already include this launch before anything reads it.
    UserData* userData = UserData::sharedUserData();
    userData->init();
    userData->syncLegacyData();
    // The last run may have ended in the middle of a clear.
    userData->settleBestScores();
    userData->addLaunchTime();

    FindUtils::initAd();
    SceneSwitch::setHandlers(&SceneManager::restartGame, &SceneManager::showIndex);
    SceneManager::showIndex();
    // The menu's own pictures and fonts are loaded with it; what only the play scenes and the
    // sounds need is decoded while the menu shows, so that entering a game waits on no file.
    // Started with the frame after the menu's first one: that one waits on nothing of it.
    auto hook = std::make_shared<int>(0);
    *hook = director->addEndOfFrameHook([hook] {
        eng::Director* d = eng::Director::getInstance();
        d->removeEndOfFrameHook(*hook);
        d->performOnMainThread([] {
            SoundUtils::initSound();
            PlayScenePreload::start();
        });
    });
    return true;
}

void AppLifecycle::applicationDidEnterBackground() {
    eng::Director::getInstance()->stopAnimation();
    auto* audio = eng::AudioEngine::getInstance();
    audio->pauseBackgroundMusic();
    audio->pauseAllEffects();
}

void AppLifecycle::applicationWillEnterForeground() {
    eng::Director::getInstance()->startAnimation();
    auto* audio = eng::AudioEngine::getInstance();
    audio->resumeAllEffects();
    if (UserData::sharedUserData()->isMusicEnable())
        audio->resumeBackgroundMusic();
    // A rewarded video plays in an activity of its own, so its end brings the app back here;
    // the host says nothing of a video that earned no reward, and without this the open offer
    // would wait for it until the game ends.
    RewardVideoClosed("");
}
