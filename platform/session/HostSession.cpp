// The one host session the desktop program, the page and the Android library all run.
#include "platform/session/HostSession.h"

#include "engine/audio/AudioEngine.h"
#include "engine/director/Application.h"
#include "engine/director/ApplicationProvider.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/jni/JniHelper.h"
#include "engine/particles/EngineRandom.h"
#include "engine/store/UserDefault.h"
#include "engine/touch/EventDispatcher.h"
#include "platform/session/HostOverlay.h"
#include "platform/session/HostStandIn.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace session {
namespace {

// Carries a host's events to the engine and keeps the order of launch, pausing and shutdown.
// useStandIns, where a host wants it, comes before launch; frame, touch and back follow. The
// overlay goes ahead of the Director in each frame and ahead of the game for the back key. Touches
// in design units are turned into view pixels first, so both kinds pass the same check before this
// switch hands them on by phase. Flags make a repeated pause, return or shutdown do nothing.
void dispatch(TouchPhase phase, int id, const eng::Vec2& viewPoint) {
    eng::EventDispatcher* touches = eng::Director::getInstance()->getEventDispatcher();
    switch (phase) {
    case TouchPhase::Began:
        touches->dispatchTouchBegan(id, viewPoint);
        break;
    case TouchPhase::Moved:
        touches->dispatchTouchMoved(id, viewPoint);
        break;
    case TouchPhase::Ended:
        touches->dispatchTouchEnded(id, viewPoint);
        break;
    case TouchPhase::Cancelled:
        touches->dispatchTouchCancelled(id, viewPoint);
        break;
    }
}

} // namespace

// With touch 7 down, touch 8 finds a count of 1 and is not down itself, so it is refused, while 7
// still passes.
bool admitsTouch(const eng::EventDispatcher& touches, int id) {
    return touches.getActiveTouchCount() == 0 || touches.isTouchDown(id);
}

HostSession::HostSession(eng::Application& app) : app_(app) {}

HostSession::~HostSession() {
    shutDown();
}

void HostSession::useStandIns(const HostOptions& options, const std::string& cjkFont) {
    standIns_ = true;
    // A language in the options decides alone: anything but "zh" gives English, even on a Chinese
    // device.
    chinese_ =
        options.lang ? *options.lang == "zh" : std::string(app_.getCurrentLanguageCode()) == "zh";
    overlay_ = std::make_unique<HostOverlay>(chinese_, cjkFont);
    HostAnswers answers;
    answers.chineseSimplified = chinese_;
    answers.video = options.video;
    answers.adsShown = options.adsShown;
    answers.onRewardEarned = [] { onRewardedVideoWatched(); };
    answers.onVideoClosed = [] { onRewardedVideoClosed(); };
    answers.overlay = overlay_.get();
    // The host methods answer from the first call on: the game asks for the language at launch.
    registerHostMethods(answers);
}

bool HostSession::launch(const LaunchPlan& plan) {
    eng::FileUtils::getInstance()->setResourceRoot(plan.resourceFolder);
    eng::UserDefault::setDataFolder(plan.dataFolder);
    if (plan.installAudio)
        plan.installAudio();
    else
        eng::AudioEngine::setBackend(nullptr);
    app_.initGLContextAttrs();
    // A missing installer counts as a failure, like one that returns false; launched_ then stays
    // false.
    if (!plan.installDrawing || !plan.installDrawing())
        return false;
    if (!app_.applicationDidFinishLaunching())
        return false;
    // The launch seeded the game's draws with the time and drew nothing yet.
    if (plan.seed) {
        seedRandomDraws(*plan.seed);
        eng::EngineRandom::shared().seed(*plan.seed);
    }
    eng::EventDispatcher* touches = eng::Director::getInstance()->getEventDispatcher();
    touches->setTouchAdmission([touches](int id) { return admitsTouch(*touches, id); });
    launched_ = true;
    return true;
}

float HostSession::frame(double seconds) {
    // 1.7 becomes 0.25 and -0.1 becomes 0. The finite test comes first because std::clamp would
    // let a NaN through; it also makes an infinite length 0, not the longest frame.
    const float dt =
        std::isfinite(seconds) ? float(std::clamp(seconds, 0.0, double(kLongestFrame))) : 0.0f;
    if (overlay_)
        overlay_->update(dt);
    eng::Director::getInstance()->tick(dt);
    return dt;
}

void HostSession::touch(TouchPhase phase, int id, const eng::Vec2& viewPoint) {
    if (!std::isfinite(viewPoint.x) || !std::isfinite(viewPoint.y))
        return;
    dispatch(phase, id, viewPoint);
}

void HostSession::touchInDesign(TouchPhase phase, int id, float x, float y) {
    touch(phase, id, eng::Director::getInstance()->convertToUI(eng::Vec2(x, y)));
}

bool HostSession::back() {
    // The host's screens over the game take the key first, as an activity over the game's
    // would on a phone.
    if (overlay_ && overlay_->onBackKey())
        return true;
    return handleBackAction();
}

bool HostSession::enterBackground() {
    if (inBackground_)
        return false;
    inBackground_ = true;
    eng::Director::getInstance()->getEventDispatcher()->cancelAllTouches();
    app_.applicationDidEnterBackground();
    if (backgroundStep_)
        backgroundStep_();
    // The store is written last, so that it includes what the application and the host's step have
    // just saved.
    eng::UserDefault::commitAndWait();
    return true;
}

bool HostSession::enterForeground() {
    if (!inBackground_)
        return false;
    inBackground_ = false;
    app_.applicationWillEnterForeground();
    return true;
}

void HostSession::shutDown() {
    if (shutDown_)
        return;
    // Set first, so the destructor does nothing after a host's own call.
    shutDown_ = true;
    overlay_.reset();
    // peekInstance is used so that a shutdown without a Director does not create one. The
    // admission function holds a pointer to the dispatcher, so it is taken out before the Director
    // goes.
    if (eng::Director* director = eng::Director::peekInstance())
        director->getEventDispatcher()->setTouchAdmission(nullptr);
    eng::Director::destroyInstance();
    eng::UserDefault::commitAndWait();
    if (standIns_)
        eng::JniHelper::clearHostMethods();
    eng::AudioEngine::destroyInstance();
}

} // namespace session
