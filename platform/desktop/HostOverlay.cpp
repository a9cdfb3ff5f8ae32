// The placeholders: built once, re-parented to whichever scene runs, timed by the host.
#include "platform/desktop/HostOverlay.h"

#include "engine/director/Director.h"
#include "engine/label/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/touch/EventDispatcher.h"
#include "engine/touch/EventListenerTouch.h"
#include "engine/touch/Touch.h"

#include <climits>
#include <cmath>
#include <string>

namespace desktop {
namespace {

// Draws the ad placeholders above the running scene and ends them by time or by touch. The show
// and hide calls only set a flag, a timer or callbacks and refresh what is visible, so they may
// come before any node exists. update, called once a frame, builds the nodes when there is a
// scene, moves them to the scene now running and counts the timers down. A timer above zero is
// what being shown means, for drawing and for touches alike. Both ends of a video go through
// closeVideo, which queues the callbacks on the Director.
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// The banner strip's height as a share of the screen's width, like a phone banner.
constexpr float kBannerShare = 0.25f;

eng::RefPtr<eng::LayerColor> makePanel(const eng::Color4B& colour, float w, float h, float x,
                                       float y) {
    auto panel = eng::LayerColor::create(colour, w, h);
    // With the anchor ignored, x and y are the panel's lower left corner, so a full-screen panel
    // sits at 0, 0.
    panel->setIgnoreAnchorPointForPosition(true);
    panel->setPosition(x, y);
    return panel;
}

// x and y are in the parent's own space. If the font cannot be loaded and no label comes back, the
// panel simply stays without text.
void addText(eng::Node* parent, const std::string& text, float size, float x, float y) {
    if (auto label = eng::Label::createWithTTF(text, kFont, size)) {
        label->setPosition(x, y);
        parent->addChild(label);
    }
}

} // namespace

HostOverlay::HostOverlay() = default;

HostOverlay::~HostOverlay() {
    // The scene holds its own reference to the node, so dropping root_ alone would leave the
    // overlay on screen, with a listener whose lambda points to this object. root_ is null if no
    // update got as far as build.
    if (root_ && root_->getParent())
        root_->removeFromParentAndCleanup(true);
}

// Runs once. Every size is taken from the window at this moment, which is why update waits for a
// width above zero.
void HostOverlay::build() {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    root_ = eng::Node::create();

    // A window 540 wide gives a strip 135 high with text of size 24.3.
    const float strip = win.width * kBannerShare;
    banner_ = makePanel(eng::Color4B(60, 60, 70, 230), win.width, strip, 0, 0);
    addText(banner_, "Banner ad (placeholder)", strip * 0.18f, win.width / 2, strip / 2);
    root_->addChild(banner_, 0);

    interstitial_ = makePanel(eng::Color4B(10, 10, 14, 240), win.width, win.height, 0, 0);
    addText(interstitial_, "Interstitial ad (placeholder)", win.width * 0.055f, win.width / 2,
            win.height * 0.55f);
    addText(interstitial_, "tap to close", win.width * 0.035f, win.width / 2, win.height * 0.45f);
    root_->addChild(interstitial_, 1);

    video_ = makePanel(eng::Color4B(14, 20, 40, 245), win.width, win.height, 0, 0);
    addText(video_, "Rewarded video (placeholder)", win.width * 0.055f, win.width / 2,
            win.height * 0.6f);
    countdown_ = eng::Label::createWithTTF("", kFont, win.width * 0.04f);
    if (countdown_) {
        countdown_->setPosition(win.width / 2, win.height * 0.5f);
        video_->addChild(countdown_);
    }
    // The same rectangle serves drawing and the touch test. video_ sits at 0, 0, so window
    // coordinates hold inside it.
    const eng::Rect skip = getSkipButtonRect();
    skip_ = makePanel(eng::Color4B(200, 70, 70, 255), skip.size.width, skip.size.height,
                      skip.origin.x, skip.origin.y);
    addText(skip_, "Skip (no reward)", skip.size.height * 0.35f, skip.size.width / 2,
            skip.size.height / 2);
    video_->addChild(skip_);
    // The video lies above the interstitial, and the touch handler asks about them in that order
    // too.
    root_->addChild(video_, 2);

    listener_ = eng::EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](eng::Touch* touch, eng::Event*) {
        if (isVideoShown()) {
            if (getSkipButtonRect().containsPoint(touch->getLocation()))
                closeVideo(false);
            // A touch that misses Skip is claimed as well, so nothing reaches the game behind the
            // video.
            return true;
        }
        if (isInterstitialShown()) {
            interstitialLeft_ = 0;
            refreshVisibility();
            return true;
        }
        return false; // the banner takes no touches: it is not the game's
    };
    // Applies whatever was shown or hidden before the nodes existed.
    refreshVisibility();
}

// The height follows the width of the window: at 540x960 the button is 270 by 64.8 with its corner
// at 135, 240.
eng::Rect HostOverlay::getSkipButtonRect() const {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const float w = win.width * 0.5f, h = win.width * 0.12f;
    return eng::Rect(win.width / 2 - w / 2, win.height * 0.25f, w, h);
}

void HostOverlay::attachTo(eng::Scene* scene) {
    eng::EventDispatcher* events = eng::Director::getInstance()->getEventDispatcher();
    // The previous scene's cleanup has taken the listener away; the overlay brings its own.
    events->removeEventListener(listener_);
    if (root_->getParent())
        root_->removeFromParentAndCleanup(false);
    scene->addChild(root_, INT_MAX);
    // Tied to root_, the listener takes its priority from the drawing order, so the overlay gets
    // touches before the scene beneath it.
    events->addEventListenerWithSceneGraphPriority(listener_, root_);
}

void HostOverlay::refreshVisibility() {
    if (!root_)
        return;
    banner_->setVisible(bannerShown_);
    interstitial_->setVisible(isInterstitialShown());
    video_->setVisible(isVideoShown());
    if (countdown_ && isVideoShown())
        countdown_->setString("reward in " + std::to_string(int(std::ceil(videoLeft_))) + " s");
}

void HostOverlay::showBanner() {
    bannerShown_ = true;
    refreshVisibility();
}

void HostOverlay::hideBanner() {
    bannerShown_ = false;
    refreshVisibility();
}

void HostOverlay::showInterstitial() {
    interstitialLeft_ = kInterstitialSeconds;
    refreshVisibility();
}

void HostOverlay::showRewardedVideo(std::function<void()> onReward,
                                    std::function<void()> onClosed) {
    reward_ = std::move(onReward);
    closed_ = std::move(onClosed);
    videoLeft_ = kVideoSeconds;
    refreshVisibility();
}

void HostOverlay::closeVideo(bool rewarded) {
    videoLeft_ = 0;
    auto reward = std::move(reward_);
    auto closed = std::move(closed_);
    // A moved-from std::function may still hold something, so both are emptied explicitly.
    reward_ = nullptr;
    closed_ = nullptr;
    refreshVisibility();
    // As on Android, the reward and then the closing reach the game at the start of a frame on
    // the main thread.
    if (rewarded && reward)
        eng::Director::getInstance()->performOnMainThread(std::move(reward));
    // Queued with or without a reward: a skipped video yields just this call.
    if (closed)
        eng::Director::getInstance()->performOnMainThread(std::move(closed));
}

void HostOverlay::update(float dt) {
    eng::Director* director = eng::Director::getInstance();
    eng::Scene* running = director->getRunningScene();
    // Timers stand still until there is a scene to show them on.
    if (!running || director->getWinSize().width <= 0)
        return;
    if (!root_)
        build();
    if (root_->getParent() != running)
        attachTo(running);
    if (isInterstitialShown()) {
        interstitialLeft_ -= dt;
        if (interstitialLeft_ <= 0)
            interstitialLeft_ = 0;
    }
    if (isVideoShown()) {
        videoLeft_ -= dt;
        // closeVideo sets the timer back to exactly 0, so the reward is given once.
        if (videoLeft_ <= 0)
            closeVideo(true);
    }
    refreshVisibility();
}

} // namespace desktop
