// What the desktop host draws over the game in place of the Android host's ads: a banner strip,
// a full-screen interstitial and a rewarded-video screen, each a labelled placeholder.
#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Rect.h"

#include <functional>

namespace eng {
class EventListenerTouchOneByOne;
class LayerColor;
class Label;
class Node;
class Scene;
} // namespace eng

namespace desktop {

class HostOverlay {
public:
    static constexpr float kInterstitialSeconds = 2.0f;
    static constexpr float kVideoSeconds = 3.0f;

    // The placeholders speak the language the host tells the game the device uses.
    explicit HostOverlay(bool chineseSimplified = false);
    ~HostOverlay();
    HostOverlay(const HostOverlay&) = delete;
    HostOverlay& operator=(const HostOverlay&) = delete;

    void showBanner();
    void hideBanner();
    // Goes away after two seconds or at a tap, which it swallows.
    void showInterstitial();
    // Plays for three seconds and then gives the reward; the Skip button closes it without one.
    void showRewardedVideo(std::function<void()> onReward, std::function<void()> onClosed);

    // At the start of every frame, before the Director's: follows the running scene (the
    // overlay is drawn above whatever scene is showing) and counts the placeholders' time.
    void update(float dt);

    bool isBannerShown() const { return bannerShown_; }
    bool isInterstitialShown() const { return interstitialLeft_ > 0; }
    bool isVideoShown() const { return videoLeft_ > 0; }
    // Nothing for the next update to do: no placeholder counts down and the overlay is on the
    // running scene already. A host loop may sleep only then; after a scene change, one more
    // frame brings the banner onto the new scene.
    bool isSettled() const;
    // The Skip button of the video screen, in design units.
    eng::Rect getSkipButtonRect() const;

private:
    void build();
    void attachTo(eng::Scene* scene);
    void refreshVisibility();
    void closeVideo(bool rewarded);

    bool chinese_;
    eng::RefPtr<eng::Node> root_;
    eng::RefPtr<eng::LayerColor> banner_, interstitial_, video_, skip_;
    eng::RefPtr<eng::Label> countdown_;
    eng::RefPtr<eng::EventListenerTouchOneByOne> listener_;
    bool bannerShown_ = false;
    float interstitialLeft_ = 0;
    float videoLeft_ = 0;
    std::function<void()> reward_;
    std::function<void()> closed_;
};

} // namespace desktop
