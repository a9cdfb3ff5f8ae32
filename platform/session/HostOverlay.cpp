// The placeholders: built once, re-parented to whichever scene runs, timed by the host.
#include "platform/session/HostOverlay.h"

#include "engine/director/ApplicationProvider.h"
#include "engine/director/Director.h"
#include "engine/label/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/touch/EventDispatcher.h"
#include "engine/touch/EventListenerTouch.h"
#include "engine/touch/Touch.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

namespace session {
namespace {

// Draws the host's placeholders as one tree of nodes and keeps their state in plain fields beside
// it. The show and close calls change those fields and then call refreshVisibility, which copies
// them onto the nodes, so a show call may come before the tree exists. update, called once a
// frame, builds the tree when a scene first runs, moves it to a new running scene and counts the
// two timers down. Taps arrive through a listener tied to the tree's root and the back key through
// onBackKey, and both end in the same closing methods.
constexpr const char* kLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// What the placeholders say, in the two languages the game speaks.
struct OverlayTexts {
    bool cjk; // in the host's CJK font, else in kLatinFont
    const char* banner;
    const char* interstitial;
    const char* tapToClose;
    const char* video;
    const char* skip;
    const char* rewardIn; // followed by the seconds left
    const char* seconds;
    const char* moreGames;
    const char* leaderboard;
};
constexpr OverlayTexts kEnglish = {false,
                                   "Banner ad (placeholder)",
                                   "Interstitial ad (placeholder)",
                                   "tap to close",
                                   "Rewarded video (placeholder)",
                                   "Skip (no reward)",
                                   "reward in ",
                                   " s",
                                   "More games page (placeholder)",
                                   "Leaderboard (placeholder)"};
constexpr OverlayTexts kChinese = {true,
                                   "横幅广告（占位）",
                                   "插页广告（占位）",
                                   "点击关闭",
                                   "激励视频（占位）",
                                   "跳过（无奖励）",
                                   "奖励倒计时 ",
                                   " 秒",
                                   "更多游戏页面（占位）",
                                   "排行榜（占位）"};

const OverlayTexts& textsFor(bool chinese) {
    return chinese ? kChinese : kEnglish;
}

// With the anchor point ignored, (x, y) is the panel's lower left corner; build relies on this to
// put the full-screen panels at (0, 0) and the Skip button at its rectangle's origin.
eng::RefPtr<eng::LayerColor> makePanel(const eng::Color4B& colour, float w, float h, float x,
                                       float y) {
    auto panel = eng::LayerColor::create(colour, w, h);
    panel->setIgnoreAnchorPointForPosition(true);
    panel->setPosition(x, y);
    return panel;
}

// A line of text centred at (x, y), made smaller when it would not fit in `maxWidth`.
void addText(eng::Node* parent, const std::string& text, const std::string& font, float size,
             float x, float y, float maxWidth) {
    // When no label can be made from the font, the panel goes without this text and the rest of
    // the build carries on.
    if (auto label = eng::Label::createWithTTF(text, font, size)) {
        const float width = label->getContentSize().width;
        // A label 800 wide with a maxWidth of 576 is scaled by 0.72; a narrower one keeps its
        // size.
        if (width > maxWidth && width > 0)
            label->setScale(maxWidth / width);
        label->setPosition(x, y);
        parent->addChild(label);
    }
}

} // namespace

HostOverlay::HostOverlay(bool chineseSimplified, std::string cjkFont)
    : chinese_(chineseSimplified), cjkFont_(std::move(cjkFont)) {}

// A living scene may still hold root_ and the listener, whose lambda uses `this`; removal with
// cleanup takes both off that scene before the object goes.
HostOverlay::~HostOverlay() {
    if (root_ && root_->getParent())
        root_->removeFromParentAndCleanup(true);
}

// Called by update, once the window is known to have a width: the layout is computed from the
// window's size here and not again. The z-orders 0 to 3 stack the interstitial over the banner,
// the video over both and a page on top.
void HostOverlay::build() {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    root_ = eng::Node::create();

    const OverlayTexts& t = textsFor(chinese_);
    const std::string font = t.cjk ? cjkFont_ : std::string(kLatinFont);
    // Only the strip the game's layout keeps free for the banner: more would cover the tray.
    const float strip = std::min(getBannerStripHeight(), win.height);
    banner_ = makePanel(eng::Color4B(60, 60, 70, 230), win.width, strip, 0, 0);
    addText(banner_, t.banner, font, strip * 0.3f, win.width / 2, strip / 2, win.width * 0.9f);
    root_->addChild(banner_, 0);

    interstitial_ = makePanel(eng::Color4B(10, 10, 14, 240), win.width, win.height, 0, 0);
    addText(interstitial_, t.interstitial, font, win.width * 0.055f, win.width / 2,
            win.height * 0.55f, win.width * 0.9f);
    addText(interstitial_, t.tapToClose, font, win.width * 0.035f, win.width / 2,
            win.height * 0.45f, win.width * 0.9f);
    root_->addChild(interstitial_, 1);

    video_ = makePanel(eng::Color4B(14, 20, 40, 245), win.width, win.height, 0, 0);
    addText(video_, t.video, font, win.width * 0.055f, win.width / 2, win.height * 0.6f,
            win.width * 0.9f);
    countdown_ = eng::Label::createWithTTF("", font, win.width * 0.04f);
    // The label starts empty and is kept as a member, because refreshVisibility writes the seconds
    // into it.
    if (countdown_) {
        countdown_->setPosition(win.width / 2, win.height * 0.5f);
        video_->addChild(countdown_);
    }
    // The listener tests taps against this same rectangle, so the drawn button and the area that
    // reacts stay together. It can be used as it is because the video panel starts at (0, 0).
    const eng::Rect skip = getSkipButtonRect();
    skip_ = makePanel(eng::Color4B(200, 70, 70, 255), skip.size.width, skip.size.height,
                      skip.origin.x, skip.origin.y);
    addText(skip_, t.skip, font, skip.size.height * 0.35f, skip.size.width / 2,
            skip.size.height / 2, skip.size.width * 0.9f);
    video_->addChild(skip_);
    root_->addChild(video_, 2);

    page_ = makePanel(eng::Color4B(12, 28, 24, 240), win.width, win.height, 0, 0);
    pageTitle_ = eng::Label::createWithTTF("", font, win.width * 0.055f);
    pageAddress_ = eng::Label::createWithTTF("", font, win.width * 0.03f);
    // The two labels are added together or not at all. refreshVisibility makes the same test
    // before it writes them, so with one missing the page still shows its panel and can be closed.
    if (pageTitle_ && pageAddress_) {
        pageTitle_->setPosition(win.width / 2, win.height * 0.58f);
        pageAddress_->setPosition(win.width / 2, win.height * 0.5f);
        page_->addChild(pageTitle_);
        page_->addChild(pageAddress_, 0, kPageAddressTag);
    }
    addText(page_, t.tapToClose, font, win.width * 0.035f, win.width / 2, win.height * 0.4f,
            win.width * 0.9f);
    root_->addChild(page_, 3);

    listener_ = eng::EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    // Returning true claims the touch and, with swallowing on, keeps it from the listeners below.
    // During the video a tap outside the Skip button is claimed as well, though it changes
    // nothing.
    listener_->onTouchBegan = [this](eng::Touch* touch, eng::Event*) {
        if (isVideoShown()) {
            if (getSkipButtonRect().containsPoint(touch->getLocation()))
                closeVideo(false);
            return true;
        }
        return closePageOrInterstitial(); // the banner takes no touches: it is not the game's
    };
    // Applies what was asked for before the tree existed, such as a banner requested before the
    // first update.
    refreshVisibility();
}

// In a window of 640 by 960 the button is 320 wide and 76.8 high, with its lower left corner at
// (160, 240). Both sides follow the width, so its shape is the same on a taller screen.
eng::Rect HostOverlay::getSkipButtonRect() const {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const float w = win.width * 0.5f, h = win.width * 0.12f;
    return eng::Rect(win.width / 2 - w / 2, win.height * 0.25f, w, h);
}

// build must have run, since root_ and listener_ are used unchecked. The reference in root_ keeps
// the tree alive while it has no parent.
void HostOverlay::attachTo(eng::Scene* scene) {
    eng::EventDispatcher* events = eng::Director::getInstance()->getEventDispatcher();
    // The previous scene's cleanup has taken the listener away; the overlay brings its own.
    events->removeEventListener(listener_);
    // No cleanup here: the tree is only changing parents and is used again at once.
    if (root_->getParent())
        root_->removeFromParentAndCleanup(false);
    // The highest z-order draws the overlay over the scene's other children, and scene graph
    // priority then offers it touches before what lies beneath.
    scene->addChild(root_, INT_MAX);
    events->addEventListenerWithSceneGraphPriority(listener_, root_);
}

void HostOverlay::refreshVisibility() {
    if (!root_)
        return;
    banner_->setVisible(bannerShown_);
    interstitial_->setVisible(isInterstitialShown());
    video_->setVisible(isVideoShown());
    page_->setVisible(pageShown_);
    if (pageShown_ && pageTitle_ && pageAddress_) {
        const OverlayTexts& t = textsFor(chinese_);
        pageTitle_->setString(pageKind_ == Page::MoreGames ? t.moreGames : t.leaderboard);
        pageAddress_->setString(pageAddressText_);
        // Both lines fit the screen's width, whatever the address.
        const float room = page_->getContentSize().width * 0.9f;
        for (eng::Label* label : {pageTitle_.get(), pageAddress_.get()}) {
            const float width = label->getContentSize().width;
            label->setScale(width > room && width > 0 ? room / width : 1.0f);
        }
    }
    // The seconds are rounded up: 2.1 reads as 3 and 0.4 as 1. Zero does not appear, because the
    // video counts as shown only while time is left.
    if (countdown_ && isVideoShown())
        countdown_->setString(textsFor(chinese_).rewardIn +
                              std::to_string(int(std::ceil(videoLeft_))) +
                              textsFor(chinese_).seconds);
}

void HostOverlay::showBanner() {
    bannerShown_ = true;
    refreshVisibility();
}

void HostOverlay::hideBanner() {
    bannerShown_ = false;
    refreshVisibility();
}

// The banner's state is saved only when no interstitial shows yet. Say the banner is on, the game
// asks for the interstitial and then hides the banner: true is saved and bannerShown_ is false. A
// second request restarts the time but must not save that false, or the banner would not return.
void HostOverlay::showInterstitial() {
    if (!isInterstitialShown())
        bannerBeforeInterstitial_ = bannerShown_;
    interstitialLeft_ = kInterstitialSeconds;
    refreshVisibility();
}

// Reached from the timer, a tap and the back key. It can turn the banner on but not off, so one
// shown during the interstitial stays.
void HostOverlay::closeInterstitial() {
    interstitialLeft_ = 0;
    if (bannerBeforeInterstitial_)
        bannerShown_ = true;
    bannerBeforeInterstitial_ = false;
    refreshVisibility();
}

void HostOverlay::showPage(Page page, const std::string& address) {
    pageShown_ = true;
    pageKind_ = page;
    pageAddressText_ = address;
    refreshVisibility();
}

bool HostOverlay::onBackKey() {
    if (isVideoShown()) {
        closeVideo(false);
        return true;
    }
    return closePageOrInterstitial();
}

// A tap and the back key close these alike; only the video has a button of its own.
bool HostOverlay::closePageOrInterstitial() {
    // One call closes one placeholder: with a page over an interstitial, the first tap closes the
    // page and the second the interstitial.
    if (isPageShown()) {
        pageShown_ = false;
        refreshVisibility();
        return true;
    }
    if (isInterstitialShown()) {
        closeInterstitial();
        return true;
    }
    return false;
}

void HostOverlay::showRewardedVideo(std::function<void()> onReward,
                                    std::function<void()> onClosed) {
    reward_ = std::move(onReward);
    closed_ = std::move(onClosed);
    videoLeft_ = kVideoSeconds;
    refreshVisibility();
}

// The reward is posted only when `rewarded` is true, the closing in either case. Both callbacks
// leave the members first, and these are set to null because a moved-from std::function has no
// specified content.
void HostOverlay::closeVideo(bool rewarded) {
    videoLeft_ = 0;
    auto reward = std::move(reward_);
    auto closed = std::move(closed_);
    reward_ = nullptr;
    closed_ = nullptr;
    refreshVisibility();
    // As on Android, the reward and then the closing reach the game at the start of a frame on
    // the main thread.
    if (rewarded && reward)
        eng::Director::getInstance()->performOnMainThread(std::move(reward));
    if (closed)
        eng::Director::getInstance()->performOnMainThread(std::move(closed));
}

bool HostOverlay::isSettled() const {
    // A banner or a page does not count here, as neither has a timer.
    if (isInterstitialShown() || isVideoShown())
        return false;
    eng::Director* director = eng::Director::getInstance();
    eng::Scene* running = director->getRunningScene();
    if (!running || director->getWinSize().width <= 0)
        return true; // update has nothing to follow yet
    // With a scene running but no tree yet this is false, so that the next update comes and builds
    // it.
    return root_ && root_->getParent() == running;
}

void HostOverlay::update(float dt) {
    eng::Director* director = eng::Director::getInstance();
    eng::Scene* running = director->getRunningScene();
    // The timers stand still here too, so a video requested this early keeps its full time.
    if (!running || director->getWinSize().width <= 0)
        return;
    if (!root_)
        build();
    if (root_->getParent() != running)
        attachTo(running);
    // In steps of 0.25 the interstitial's two seconds end on the eighth update.
    if (isInterstitialShown()) {
        interstitialLeft_ -= dt;
        if (interstitialLeft_ <= 0)
            closeInterstitial();
    }
    if (isVideoShown()) {
        videoLeft_ -= dt;
        if (videoLeft_ <= 0)
            closeVideo(true);
    }
    refreshVisibility();
}

} // namespace session
