// Every dialog over the square board, on a normal and a long screen, in English and in Chinese,
// saved as PNG files for people to look at. Each text must sit inside its banner or panel and
// everything must stay on the screen.
#include "tests/dialogs/DialogJourney.h"

#include "data/UserData.h"
#include "dialogs/StarRating.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/director/Director.h"
#include "engine/label/Label.h"
#include "engine/scene/Sprite.h"
#include "services/LanUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <sstream>

#ifndef TILMORAN_SCREENSHOT_DIR
#error "TILMORAN_SCREENSHOT_DIR must name the folder the screens are written to"
#endif

namespace dialogtest {
namespace {

struct ScreenCase {
    const char* name;
    int width;
    int height;
    bool chinese;
};
void PrintTo(const ScreenCase& c, std::ostream* out) {
    *out << c.name;
}

// A node's box in world coordinates.
eng::Rect worldBox(const eng::Node* node) {
    const eng::Size size = node->getContentSize();
    const eng::Vec2 a = node->convertToWorldSpace(eng::Vec2(0, 0));
    const eng::Vec2 b = node->convertToWorldSpace(eng::Vec2(size.width, size.height));
    return eng::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                     std::abs(b.y - a.y));
}

bool contains(const eng::Rect& outer, const eng::Rect& inner) {
    constexpr float slack = 0.5f;
    return inner.getMinX() >= outer.getMinX() - slack &&
           inner.getMaxX() <= outer.getMaxX() + slack &&
           inner.getMinY() >= outer.getMinY() - slack && inner.getMaxY() <= outer.getMaxY() + slack;
}

std::string describe(const eng::Rect& r) {
    std::ostringstream out;
    out << "(" << r.getMinX() << ", " << r.getMinY() << ")-(" << r.getMaxX() << ", " << r.getMaxY()
        << ")";
    return out.str();
}

// Every visible label under the node, depth first.
void collectLabels(eng::Node* node, std::vector<eng::Label*>& out) {
    if (!node->isVisible()) {
        return;
    }
    if (auto* label = dynamic_cast<eng::Label*>(node)) {
        out.push_back(label);
    }
    for (const eng::RefPtr<eng::Node>& child : node->getChildren()) {
        collectLabels(child.get(), out);
    }
}

// The largest visible sprite directly under `parent` (the banner or panel behind the texts).
eng::Node* largestSprite(eng::Node* parent) {
    eng::Node* best = nullptr;
    float area = 0;
    for (const eng::RefPtr<eng::Node>& child : parent->getChildren()) {
        if (dynamic_cast<eng::Sprite*>(child.get()) && child->isVisible()) {
            const eng::Rect box = worldBox(child.get());
            if (box.size.width * box.size.height > area) {
                area = box.size.width * box.size.height;
                best = child.get();
            }
        }
    }
    return best;
}

class DialogScreenshot : public ::testing::TestWithParam<ScreenCase> {
protected:
    void SetUp() override {
        const ScreenCase& c = GetParam();
        LaunchOptions options = openGame(BoardKind::Square);
        options.strings["key_board_info1010"] = "0,0,1,0,1,2,1,0,3,4,4,4,4,5,5,9,9,6,8,9,2";
        options.frameWidth = c.width;
        options.frameHeight = c.height;
        options.chineseSimplified = c.chinese;
        options.bools["plumtide_key_voted"] = true;
        options.render = true;
        journey = std::make_unique<Journey>(options);
        renderer =
            dynamic_cast<eng::sdl::SdlRenderer*>(eng::Director::getInstance()->getRenderer());
        ASSERT_NE(renderer, nullptr);
        renderer->setRasterising(false);
        journey->advance(0.3);
        std::filesystem::create_directories(TILMORAN_SCREENSHOT_DIR);
    }
    void TearDown() override { journey.reset(); }

    // Lets the dialog's fade-in finish and saves the frame.
    void shoot(const std::string& what, double settle = 0.6) {
        journey->advance(settle);
        const std::string path =
            std::string(TILMORAN_SCREENSHOT_DIR) + "/" + GetParam().name + "_" + what + ".png";
        renderer->setRasterising(true);
        renderer->requestCapture(path);
        journey->step();
        renderer->setRasterising(false);
        EXPECT_TRUE(renderer->lastCaptureSucceeded()) << path;
    }

    // Every visible label inside the container, and everything on the screen.
    void expectTextsInside(eng::Node* dialog, eng::Node* container, const std::string& what) {
        ASSERT_NE(container, nullptr) << what;
        const eng::Rect frame = worldBox(container);
        std::vector<eng::Label*> labels;
        collectLabels(dialog, labels);
        ASSERT_FALSE(labels.empty()) << what;
        for (eng::Label* label : labels) {
            const eng::Rect box = worldBox(label);
            EXPECT_TRUE(contains(frame, box)) << what << ": \"" << label->getString() << "\" at "
                                              << describe(box) << " outside " << describe(frame);
        }
        expectOnScreen(dialog, what);
    }

    void expectOnScreen(eng::Node* node, const std::string& what) {
        const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
        const eng::Rect screen(0, 0, visible.width, visible.height);
        for (const eng::RefPtr<eng::Node>& child : node->getChildren()) {
            if (!child->isVisible() || child->getTag() == 10000) {
                continue;
            }
            const eng::Size size = child->getContentSize();
            // Layers the size of the screen hold the others; look inside them.
            if (size.width >= visible.width && size.height >= visible.height) {
                expectOnScreen(child.get(), what);
                continue;
            }
            eng::Rect box = worldBox(child.get());
            // Strips across the whole screen (the red banners and their borders) are made wide
            // enough for any screen; only their height must stay on it.
            if (box.size.width >= visible.width) {
                box = eng::Rect(0, box.origin.y, visible.width, box.size.height);
            }
            if (size.width > 0 && size.height > 0) {
                EXPECT_TRUE(contains(screen, box))
                    << what << ": a child (tag " << child->getTag() << ") at "
                    << describe(worldBox(child.get())) << " leaves the screen";
            }
            expectOnScreen(child.get(), what);
        }
    }

    template <class D> D* open(std::function<void(D&)> show, int z = 702) {
        eng::RefPtr<D> dialog = D::create();
        journey->playLayer()->addChild(dialog.get(), z);
        show(*dialog);
        return dialog.get();
    }
    void close(eng::Node* dialog) {
        eng::RefPtr<eng::Node> keep = dialog;
        dialog->stopAllActions();
        if (auto* modal = dynamic_cast<ModalDialog*>(dialog)) {
            modal->removeTouchEvent();
        }
        dialog->removeFromParentAndCleanup(true);
    }

    std::unique_ptr<Journey> journey;
    eng::sdl::SdlRenderer* renderer = nullptr;
};

TEST_P(DialogScreenshot, EveryDialogKeepsItsTextsInsideItsBannerOrPanel) {
    // Game over: the title and the score on the banner.
    auto* gameOver = open<LevelCompleteDialog>([](auto& d) { d.onShow("1010", 1234567); });
    shoot("game_over");
    expectTextsInside(gameOver->getChildByTag(10001), largestSprite(gameOver), "game over");
    close(gameOver);

    // A record: the best under the banner, "New best!" over it, both clear of the banner's texts
    // and of every button.
    UserData::sharedUserData()->setBestScore("1010", 18840);
    auto* record = open<LevelCompleteDialog>([](auto& d) { d.onShow("1010", 18840, true); });
    shoot("game_over_record", LevelCompleteDialog::kRecordShownSeconds + 0.2);
    expectOnScreen(record, "game over record");
    for (int tag : {LevelCompleteDialog::kBestLabelTag, LevelCompleteDialog::kNewBestLabelTag}) {
        eng::Node* label = record->getChildByTag(tag);
        ASSERT_TRUE(label && label->isVisible()) << tag;
        const eng::Rect box = worldBox(label);
        std::vector<eng::Label*> bannerTexts;
        collectLabels(record->getChildByTag(10001), bannerTexts);
        for (eng::Label* text : bannerTexts) {
            EXPECT_FALSE(box.intersectsRect(worldBox(text)))
                << "label " << tag << " at " << describe(box) << " over " << text->getString();
        }
        for (int button = 0; button < 5; ++button) {
            EXPECT_FALSE(box.intersectsRect(worldBox(dialogButton(record, button))))
                << "label " << tag << " at " << describe(box) << " over button " << button;
        }
    }
    close(record);

    // The no-move banner, automatic.
    auto* noMove = open<NoMoveDialog>([](auto& d) { d.onShow("1010", 0); });
    shoot("no_move");
    expectTextsInside(noMove->getChildByTag(10001), largestSprite(noMove->getChildByTag(10001)),
                      "no move");
    close(noMove);

    // The free revive of a rated Chinese player: banner, two buttons and the count.
    if (GetParam().chinese) {
        auto* free = open<NoMoveDialog>([](auto& d) { d.onShow("1010", 1); });
        shoot("no_move_free_revive");
        expectTextsInside(free->getChildByTag(10001), largestSprite(free->getChildByTag(10001)),
                          "free revive banner");
        eng::Node* countPlate = free->getChildByTag(NoMoveDialog::kCountBackgroundTag);
        eng::Node* count = free->getChildByTag(NoMoveDialog::kCountLabelTag);
        ASSERT_TRUE(countPlate && count);
        // The label's line box is taller than the small plate; its glyphs sit centred on it.
        const eng::Rect plateBox = worldBox(countPlate);
        const eng::Rect countBox = worldBox(count);
        EXPECT_LT(countBox.size.width, plateBox.size.width);
        EXPECT_NEAR(countBox.getMidX(), plateBox.getMidX(), 1.0);
        EXPECT_NEAR(countBox.getMidY(), plateBox.getMidY(), 1.0)
            << describe(countBox) << " off the middle of its plate " << describe(plateBox);
        expectOnScreen(free, "free revive");
        close(free);
    }

    // The video offer, as a revive and as a refresh.
    for (bool revive : {true, false}) {
        auto* offer = open<WatchVideoDialog>([revive](auto& d) { d.onShow("1010", revive, 12); });
        const std::string what = revive ? "revive_offer" : "refresh_offer";
        shoot(what);
        expectTextsInside(offer, largestSprite(offer), what);
        close(offer);
    }

    // The pause menu.
    auto* pause = open<PauseDialog>([](auto& d) { d.onShow("1010"); });
    shoot("pause");
    expectTextsInside(pause->getChildByTag(10001), largestSprite(pause), "pause");
    close(pause);

    // The toast, with the longest texts the game shows on it.
    for (const char* key : {"REVIVE_DONE", "REFRESH_DONE", ""}) {
        const std::string text = *key ? LanUtils::getInstance()->getLocalString(key)
                                      : std::string("Thank you for your feedback!");
        auto* toast = open<MessageDialog>([&text](auto& d) { d.onShow(text); }, 710);
        shoot(std::string("toast_") + (*key ? key : "THANKS"), 0.6);
        expectTextsInside(toast, largestSprite(toast), "toast");
        close(toast);
    }

    // The rating prompt: choosing, rated, and the review step. It has no panel: its texts
    // keep clear of the close button and stay on the screen.
    auto* vote = open<VoteDialog>([](auto& d) { d.onShow("1010"); });
    shoot("rating_choose");
    auto* title = vote->getChildByTag(VoteDialog::kTitleTag);
    eng::Node* closeButton = dialogButton(vote, buttons::kVoteClose);
    EXPECT_FALSE(worldBox(title).intersectsRect(worldBox(closeButton)))
        << "title " << describe(worldBox(title)) << ", close " << describe(worldBox(closeButton));
    expectOnScreen(vote, "rating");
    dynamic_cast<StarRating*>(vote->getChildByTag(VoteDialog::kStarsTag))->onStarClick(nullptr, 3);
    shoot("rating_rated", 0.1);
    vote->askForGooglePlayReview();
    shoot("rating_review", 0.1);
    eng::Node* description = vote->getChildByTag(VoteDialog::kDescriptionTag);
    EXPECT_FALSE(worldBox(title).intersectsRect(worldBox(closeButton)));
    EXPECT_FALSE(worldBox(description).intersectsRect(worldBox(title)))
        << "description " << describe(worldBox(description)) << ", title "
        << describe(worldBox(title));
    EXPECT_FALSE(
        worldBox(description).intersectsRect(worldBox(dialogButton(vote, buttons::kVoteStore))))
        << "description " << describe(worldBox(description));
    expectOnScreen(vote, "rating review");
    close(vote);
}

INSTANTIATE_TEST_SUITE_P(Screens, DialogScreenshot,
                         ::testing::Values(ScreenCase{"en_1080x1920", 1080, 1920, false},
                                           ScreenCase{"en_1080x2340", 1080, 2340, false},
                                           ScreenCase{"cn_1080x1920", 1080, 1920, true},
                                           ScreenCase{"cn_1080x2340", 1080, 2340, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace dialogtest
