// The host's ad stand-ins speak the game's language and keep their texts inside their panels.
#include "platform/session/HostOverlay.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/label/Label.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace hosttest {
namespace {

std::vector<eng::Label*> labelsUnder(eng::Node* node) {
    std::vector<eng::Label*> found;
    std::function<void(eng::Node*)> walk = [&](eng::Node* n) {
        if (auto* label = dynamic_cast<eng::Label*>(n))
            found.push_back(label);
        for (const auto& child : n->getChildren())
            walk(child.get());
    };
    walk(node);
    return found;
}

bool isAscii(const std::string& text) {
    for (const unsigned char c : text)
        if (c >= 0x80)
            return false;
    return true;
}

class HostOverlayTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        eng::Director::destroyInstance();
        eng::headless::installHeadlessBackend(1080, 1920);
        eng::Director::getInstance()->getOpenGLView()->setDesignResolutionSize(
            1080, 1920, eng::ResolutionPolicy::FIXED_HEIGHT);
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
        eng::Director::getInstance()->tick(1.0f / 60);
    }
    void TearDown() override {
        scene = nullptr;
        eng::Director::destroyInstance();
    }
    eng::RefPtr<eng::Scene> scene;
};

TEST_P(HostOverlayTest, TextsAreInTheGamesLanguageAndFitTheirPanels) {
    const bool chinese = GetParam();
    std::vector<std::string> texts;
    {
        session::HostOverlay overlay(chinese);
        overlay.showBanner();
        overlay.showInterstitial();
        overlay.showRewardedVideo(nullptr, nullptr);
        overlay.showPage(session::HostOverlay::Page::Leaderboard,
                         "market://a-long-address/" + std::string(80, 'x'));
        overlay.update(1.0f / 60);
        const std::vector<eng::Label*> labels = labelsUnder(scene.get());
        ASSERT_GE(labels.size(), 5u);
        for (eng::Label* label : labels) {
            texts.push_back(label->getString());
            if (label->getTag() == session::HostOverlay::kPageAddressTag)
                EXPECT_LE(label->getBoundingBox().size.width, 1080) << "the address fits";
            else
                EXPECT_EQ(isAscii(label->getString()), !chinese) << label->getString();
            if (chinese) {
                EXPECT_NE(label->getTTFConfig().fontFilePath.find("wqy"), std::string::npos)
                    << "a Latin font has no Chinese glyphs";
            }
            // Inside its panel's width.
            const eng::Rect box = label->getBoundingBox();
            const eng::Node* panel = label->getParent();
            EXPECT_GE(box.getMinX(), 0) << label->getString();
            EXPECT_LE(box.getMaxX(), panel->getContentSize().width) << label->getString();
        }
    }
    EXPECT_FALSE(texts.empty());
}

// The back key is the host's while one of its screens covers the game: the video is skipped
// without its reward, the interstitial closes; a banner the interstitial covered comes back when
// it goes, whether by the key, a tap or its time.
TEST_P(HostOverlayTest, BackSkipsTheVideoAndTheBannerReturnsAfterTheInterstitial) {
    session::HostOverlay overlay(GetParam());
    auto frame = [&](float seconds) {
        overlay.update(seconds);
        eng::Director::getInstance()->tick(seconds);
    };
    frame(1.0f / 60);
    EXPECT_FALSE(overlay.onBackKey()) << "nothing of the host's shows: the key is the game's";

    int rewards = 0, closings = 0;
    overlay.showRewardedVideo([&] { ++rewards; }, [&] { ++closings; });
    frame(1.0f);
    EXPECT_TRUE(overlay.onBackKey());
    EXPECT_FALSE(overlay.isVideoShown());
    for (int i = 0; i < 5; ++i)
        frame(1.0f);
    EXPECT_EQ(rewards, 0) << "a skipped video earns nothing";
    EXPECT_EQ(closings, 1);

    // The game asks for the interstitial and then hides its banner.
    overlay.showBanner();
    overlay.showInterstitial();
    overlay.hideBanner();
    frame(0.5f);
    EXPECT_FALSE(overlay.isBannerShown());
    EXPECT_TRUE(overlay.onBackKey());
    EXPECT_FALSE(overlay.isInterstitialShown());
    EXPECT_TRUE(overlay.isBannerShown()) << "closed by the key";

    overlay.showInterstitial();
    overlay.hideBanner();
    frame(session::HostOverlay::kInterstitialSeconds + 0.1f);
    EXPECT_FALSE(overlay.isInterstitialShown());
    EXPECT_TRUE(overlay.isBannerShown()) << "gone by itself";
    EXPECT_FALSE(overlay.onBackKey());

    overlay.hideBanner();
    overlay.showInterstitial();
    frame(session::HostOverlay::kInterstitialSeconds + 0.1f);
    EXPECT_FALSE(overlay.isBannerShown()) << "no banner was showing before it";

    // A host page stays until the key (or a tap) closes it.
    overlay.showPage(session::HostOverlay::Page::MoreGames, "market://search");
    frame(5.0f);
    EXPECT_TRUE(overlay.isPageShown());
    EXPECT_TRUE(overlay.onBackKey());
    EXPECT_FALSE(overlay.isPageShown());
    EXPECT_FALSE(overlay.onBackKey());
}

// A host loop sleeps only when the overlay is settled: a new scene needs one more update to
// carry the banner over, and a placeholder that counts down needs every frame.
TEST_P(HostOverlayTest, IsSettledOnlyOnTheRunningSceneWithNothingCountingDown) {
    session::HostOverlay overlay(GetParam());
    overlay.showBanner();
    EXPECT_FALSE(overlay.isSettled()) << "not on the scene yet";
    overlay.update(1.0f / 60);
    EXPECT_TRUE(overlay.isSettled());

    eng::RefPtr<eng::Scene> next = eng::Scene::create();
    eng::Director::getInstance()->replaceScene(next);
    eng::Director::getInstance()->tick(1.0f / 60);
    ASSERT_EQ(eng::Director::getInstance()->getRunningScene(), next.get());
    EXPECT_FALSE(overlay.isSettled()) << "the banner is still on the old scene";
    overlay.update(1.0f / 60);
    EXPECT_TRUE(overlay.isSettled());

    overlay.showInterstitial();
    overlay.update(1.0f / 60);
    EXPECT_FALSE(overlay.isSettled()) << "the interstitial counts down";
    overlay.update(5.0f);
    EXPECT_TRUE(overlay.isSettled());
}

INSTANTIATE_TEST_SUITE_P(Languages, HostOverlayTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Chinese" : "English";
                         });

} // namespace
} // namespace hosttest
