// The tutorial's text panel: its layout, its texts per step and its fades.
#include "game/views/GuideTextPanel.h"
#include "engine/label/Label.h"
#include "services/LanUtils.h"
#include "tests/views/ViewTestSupport.h"

#include <string>

namespace viewtest {
namespace {

// Puts the text panel on a headless stage and checks its build, its texts and the course of its
// opacity, frame by frame. Tests that call makePanel() start from a panel that has already faded
// out, so the next onShow() runs a whole fade-in. Times are counted in frames of 1/60 s: a fade of
// 0.2 s is 12 frames and the closing step's wait of 5 s is 300. The labels are found by tag, so
// child order matters only for the plate, which has no tag.
class GuideTextPanelTest : public ViewTest {
protected:
    void TearDown() override {
        // The loaded texts live in a singleton that outlasts the harness, so it is dropped here
        // and no test inherits another's language state.
        LanUtils::destroyInstance();
        ViewTest::TearDown();
    }
    GuideTextPanel* makePanel() {
        GuideTextPanel* panel = stage(GuideTextPanel::create());
        panel->onHide(); // as the scene does when it builds the panel
        // Runs the hide to its end: after 12 frames the opacity is 0, which the fade test asserts
        // before it shows the panel.
        frames(12);
        return panel;
    }
    static eng::Label* title(GuideTextPanel* panel) {
        return panel->getChildByTag<eng::Label>(GuideTextPanel::kTitleTag);
    }
    static eng::Label* description(GuideTextPanel* panel) {
        return panel->getChildByTag<eng::Label>(GuideTextPanel::kDescriptionTag);
    }
    // The default height serves tests that look only at opacity; those that check the position
    // pass their own.
    static guideInfo step(int number, float panelY = 1000) {
        guideInfo info;
        info.step = number;
        info.panelY = panelY;
        return info;
    }
};

TEST_F(GuideTextPanelTest, BuildsThePlateAndTwoCentredTexts) {
    GuideTextPanel* panel = stage(GuideTextPanel::create());
    EXPECT_EQ(panel->getContentSize(), eng::Size(960, 300));
    EXPECT_EQ(panel->getAnchorPoint(), eng::Vec2::ANCHOR_MIDDLE);
    EXPECT_FALSE(panel->isIgnoreAnchorPointForPosition());
    EXPECT_TRUE(panel->isCascadeOpacityEnabled());
    ASSERT_EQ(panel->getChildrenCount(), 3u);

    // The plate is taken by index because it carries no tag. Being the first child at z-order 0,
    // it lies beneath the labels at 600.
    auto* plate = dynamic_cast<eng::Sprite*>(panel->getChildren()[0].get());
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->getTag(), eng::Node::INVALID_TAG);
    EXPECT_EQ(plate->getLocalZOrder(), 0);
    EXPECT_EQ(plate->getPosition(), eng::Vec2(480, 150));
    EXPECT_EQ(plate->getAnchorPoint(), eng::Vec2::ANCHOR_MIDDLE);
    EXPECT_EQ(plate->getContentSize(), eng::Size(960, 300));

    struct Expected {
        eng::Label* label;
        const char* text;
        float size;
        eng::Vec2 position;
        eng::Size dimensions;
    };
    // The description's fixed width of 900, centred at x 480, runs from 30 to 930 and so leaves 30
    // free on either side of the 960 plate. The title has no fixed width.
    for (const Expected& e : {Expected{title(panel), "TITLE", 60, {480, 232}, {0, 0}},
                              Expected{description(panel), "DESC", 48, {480, 100}, {900, 0}}}) {
        SCOPED_TRACE(e.text);
        ASSERT_NE(e.label, nullptr);
        EXPECT_EQ(e.label->getString(), e.text);
        EXPECT_EQ(e.label->getTTFConfig().fontFilePath, "font/Baloo-Regular.ttf");
        EXPECT_FLOAT_EQ(e.label->getFontSize(), e.size);
        EXPECT_EQ(e.label->getPosition(), e.position);
        EXPECT_EQ(e.label->getAnchorPoint(), eng::Vec2::ANCHOR_MIDDLE);
        EXPECT_EQ(e.label->getLocalZOrder(), 600);
        EXPECT_EQ(e.label->getDimensions(), e.dimensions);
        EXPECT_EQ(e.label->getHorizontalAlignment(), eng::TextHAlignment::CENTER);
        EXPECT_EQ(e.label->getVerticalAlignment(), eng::TextVAlignment::TOP);
    }
}

TEST_F(GuideTextPanelTest, ShowsEachStepsLocalisedTextsAtTheGivenHeight) {
    GuideTextPanel* panel = makePanel();
    for (int number : {0, 1, 2}) {
        SCOPED_TRACE(number);
        const std::string titleKey = "GUIDE_TITLE_" + std::to_string(number);
        const std::string textKey = "GUIDE_TEXT_" + std::to_string(number);
        panel->onShow(step(number, 1160.0f + number));
        EXPECT_EQ(title(panel)->getString(),
                  LanUtils::getInstance()->getLocalString(titleKey.c_str()));
        EXPECT_EQ(description(panel)->getString(),
                  LanUtils::getInstance()->getLocalString(textKey.c_str()));
        // The language file was read: real texts, not the keys standing in for them.
        EXPECT_NE(title(panel)->getString(), titleKey);
        EXPECT_NE(description(panel)->getString(), textKey);
        // The step sets only the height; x stays at 540, the middle of the 1080 design width.
        EXPECT_EQ(panel->getPosition(), eng::Vec2(540, 1160.0f + number));
    }
    // The loop ends on step 2, so this pins the English wording of GUIDE_TITLE_2. A change to that
    // text in the language file has to be made here too.
    EXPECT_EQ(title(panel)->getString(), "Welcome to Tilmoran!");
    // The long description wraps at the fixed 900 width.
    EXPECT_FLOAT_EQ(description(panel)->getContentSize().width, 900);
}

TEST_F(GuideTextPanelTest, ShowsATutorialTableEntryAboveTheBoardCentre) {
    GuideTextPanel* panel = makePanel();
    const game::GuideStep& closing = game::getTutorialHex().steps[2];
    // A table entry holds its height relative to the board centre, and the caller adds the centre.
    // With 1222 as the centre, the expected 1322 also pins this entry's offset at 100.
    panel->onShow(closing, closing.panelYAboveBoard + 1222);
    EXPECT_EQ(panel->getPosition(), eng::Vec2(540, 1322));
    EXPECT_EQ(title(panel)->getString(), LanUtils::getInstance()->getLocalString("GUIDE_TITLE_2"));
    frames(301);
    EXPECT_LT(panel->getOpacity(), 255); // the closing step's own hide
}

TEST_F(GuideTextPanelTest, FadesInAndOutOverOneFifthOfASecond) {
    GuideTextPanel* panel = makePanel();
    ASSERT_EQ(panel->getOpacity(), 0);
    panel->onShow(step(0));
    // Half of the 12-frame fade should give about 127. The bounds of 100 and 155 allow roughly one
    // frame either way, as a frame is worth about 21.
    frames(6);
    EXPECT_GT(panel->getOpacity(), 100);
    EXPECT_LT(panel->getOpacity(), 155);
    // Only the panel's own opacity is animated; the label follows through cascading.
    EXPECT_EQ(title(panel)->getDisplayedOpacity(), panel->getOpacity());
    frames(6);
    EXPECT_EQ(panel->getOpacity(), 255);
    // Ten seconds is twice the closing step's wait, so a hide wrongly scheduled for this step
    // would show here.
    frames(600);
    EXPECT_EQ(panel->getOpacity(), 255); // a placement step waits for the player

    panel->onHide();
    // One frame before the end about 255 / 12 = 21 is still left, so the pair of checks pins the
    // length to exactly 12 frames.
    frames(11);
    EXPECT_GT(panel->getOpacity(), 0);
    frames(1);
    EXPECT_EQ(panel->getOpacity(), 0);
}

TEST_F(GuideTextPanelTest, ClosingMessageStartsToFadeFiveSecondsAfterItsFadeIn) {
    GuideTextPanel* panel = makePanel();
    panel->onShow(step(2));
    // The wait counts from onShow(), fade-in included: full at frame 299, dimmer by 301 and gone
    // by 312. The step of two frames spares the test from depending on which side of frame 300 the
    // hide begins.
    frames(300 - 1);
    EXPECT_EQ(panel->getOpacity(), 255);
    frames(2);
    EXPECT_LT(panel->getOpacity(), 255);
    frames(11);
    EXPECT_EQ(panel->getOpacity(), 0);
}

TEST_F(GuideTextPanelTest, ShowingAgainCancelsAPendingHide) {
    GuideTextPanel* panel = makePanel();
    panel->onShow(step(2));
    frames(60);
    panel->onShow(step(0, 1200));
    // With the 60 frames before, this reaches frame 460 of the first show. Its hide would have run
    // from 300 to 312, so an uncancelled one would have left the panel at 0.
    frames(400);
    EXPECT_EQ(panel->getOpacity(), 255);

    // And a hide in progress is taken back by a show: it fades in from where it was.
    panel->onHide();
    frames(6);
    const std::uint8_t halfway = panel->getOpacity();
    panel->onShow(step(1, 1200));
    // A fade-in restarted from 0 would stand near 21 after one frame, well below the halfway
    // value, and fail the next check.
    frames(1);
    EXPECT_GT(panel->getOpacity(), halfway);
    frames(12);
    EXPECT_EQ(panel->getOpacity(), 255);
}

} // namespace
} // namespace viewtest
