// What a host without the Android screens draws over the game in their place: a banner
// strip, a full-screen interstitial, a rewarded-video screen and the pages the host would open
// (other games, the leaderboard), each a labelled placeholder.
#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Rect.h"

#include <functional>
#include <string>

namespace eng {
class EventListenerTouchOneByOne;
class LayerColor;
class Label;
class Node;
class Scene;
} // namespace eng

namespace session {

class HostOverlay {
public:
    static constexpr float kInterstitialSeconds = 2.0f;
    static constexpr float kVideoSeconds = 3.0f;
    // The page's address line, the one text that is no language's.
    static constexpr int kPageAddressTag = 1;

    // The CJK font of the fonts-wqy-microhei package, which the Chinese texts need.
    static constexpr const char* kSystemCjkFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    // The placeholders speak the language the host tells the game the device uses; a host
    // without the system's CJK font names another that has the placeholders' characters.
    explicit HostOverlay(bool chineseSimplified = false, std::string cjkFont = kSystemCjkFont);
    ~HostOverlay();
    HostOverlay(const HostOverlay&) = delete;
    HostOverlay& operator=(const HostOverlay&) = delete;

    void showBanner();
    void hideBanner();
    // Goes away after two seconds or at a tap, which it swallows. A banner it covered (the game
    // hides it when it asks for the interstitial) comes back when it goes, as the host's does.
    void showInterstitial();
    // Plays for three seconds and then gives the reward; the Skip button closes it without one.
    void showRewardedVideo(std::function<void()> onReward, std::function<void()> onClosed);

    // At the start of every frame, before the Director's: follows the running scene (the
    // overlay is drawn above whatever scene is showing) and counts the placeholders' time.
    void update(float dt);

    // The host's pages.
    enum class Page { MoreGames, Leaderboard };
    // Stays until a tap, which it swallows, or the back key; names the page and where the host
    // would take the player.
    void showPage(Page page, const std::string& address);

    // The phone's back key, which the host's screens over the game take first: it closes the
    // interstitial or a page, and skips the video (no reward). False when none is showing: the key
    // is then the game's.
    bool onBackKey();

    bool isBannerShown() const { return bannerShown_; }
    bool isInterstitialShown() const { return interstitialLeft_ > 0; }
    bool isVideoShown() const { return videoLeft_ > 0; }
    bool isPageShown() const { return pageShown_; }
    // Nothing for the next update to do: no placeholder counts down and the overlay is on the
    // running scene already. A host loop may sleep only then; after a scene change, one more
    // frame brings the banner onto the new scene.
    bool isSettled() const;
    // The Skip button of the video screen, in design units.
    eng::Rect getSkipButtonRect() const;

private:
    // Closes the page or the interstitial on top, if one shows.
    bool closePageOrInterstitial();
    void build();
    void attachTo(eng::Scene* scene);
    void refreshVisibility();
    void closeVideo(bool rewarded);
    void closeInterstitial();

    bool chinese_;
    std::string cjkFont_;
    eng::RefPtr<eng::Node> root_;
    eng::RefPtr<eng::LayerColor> banner_, interstitial_, video_, skip_, page_;
    eng::RefPtr<eng::Label> countdown_, pageTitle_, pageAddress_;
    eng::RefPtr<eng::EventListenerTouchOneByOne> listener_;
    bool bannerShown_ = false;
    bool bannerBeforeInterstitial_ = false;
    bool pageShown_ = false;
    Page pageKind_ = Page::MoreGames;
    std::string pageAddressText_;
    float interstitialLeft_ = 0;
    float videoLeft_ = 0;
    std::function<void()> reward_;
    std::function<void()> closed_;
};

} // namespace session
