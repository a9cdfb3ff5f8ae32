// The game's button: press feedback on the picture only, image states, through the real menu.
#include "services/MenuButton.h"
#include "engine/backends/headless/HeadlessRenderer.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/touch/EventDispatcher.h"

#include <gtest/gtest.h>

namespace {

using eng::Node;
using eng::RefPtr;
using eng::Size;
using eng::Vec2;

// Drives buttons through a running scene, a real menu and the touch dispatcher, with a renderer
// that needs no display. A test makes a button from plain nodes, hands it to place, sends touches
// and then steps frames so that the scale actions advance. Frame and design size are both 1080 ×
// 1920, so distances in the tests are the same in either.
class MenuButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops whatever director an earlier test left, so its scenes and touches cannot leak into
        // this one.
        eng::Director::destroyInstance();
        auto* director = eng::Director::getInstance();
        auto view = eng::GLView::create(1080, 1920);
        view->setDesignResolutionSize(1080, 1920, eng::ResolutionPolicy::FIXED_HEIGHT);
        director->setOpenGLView(view);
        director->setRenderer(std::make_unique<eng::headless::HeadlessRenderer>());
        scene = eng::Scene::create();
        director->runWithScene(scene);
        // One frame with no time passing, so the scene is in place before touches are sent.
        director->tick(0);
    }
    void TearDown() override {
        // The fixture's own reference goes first, so the scene does not outlive the director
        // through it.
        scene = nullptr;
        eng::Director::destroyInstance();
    }

    // A bare node with a size is enough, since the button works with the size, scale and
    // visibility of its pictures.
    static RefPtr<Node> picture(float width = 200, float height = 100) {
        auto node = Node::create();
        node->setContentSize(Size(width, height));
        return node;
    }
    // A menu at the screen centre holding the button there too, in the running scene.
    eng::Menu* place(MenuButton* button) {
        auto menu = eng::Menu::create(button);
        button->setPosition(0, 0);
        scene->addChild(menu);
        return menu;
    }
    // Time moves only through these fixed frames of a sixtieth of a second, so 30 steps are half a
    // second on any machine.
    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            eng::Director::getInstance()->tick(1.0f / 60);
        }
    }
    static eng::EventDispatcher& touches() {
        return *eng::Director::getInstance()->getEventDispatcher();
    }
    // The dispatcher takes view coordinates, while the tests state their points in design ones.
    static Vec2 view(Vec2 design) { return eng::Director::getInstance()->convertToUI(design); }

    RefPtr<eng::Scene> scene;
};

// Half of the 1080 × 1920 design size, where place puts the button.
const Vec2 kCentre(540, 960);

// The button node keeps scale 1 and its size while the picture goes to 0.9. If the button itself
// shrank, a finger near its edge would fall outside it as soon as it was pressed. The box is 200
// wide, so it reaches 100 from the centre: 95 is inside and 105 is outside.
TEST_F(MenuButtonTest, PressingShrinksOnlyThePictureAndTheTouchAreaKeepsItsFullSize) {
    auto normal = picture();
    auto button = MenuButton::create(normal);
    int taps = 0;
    button->setCallback([&](eng::Ref* sender) {
        EXPECT_EQ(sender, button.get());
        ++taps;
    });
    place(button);

    touches().dispatchTouchBegan(0, view(kCentre));
    step(30); // well past the 0.2 s shrink
    EXPECT_TRUE(button->isSelected());
    EXPECT_FLOAT_EQ(normal->getScale(), 0.9f);
    EXPECT_EQ(button->getScale(), 1.0f);
    EXPECT_EQ(button->getContentSize(), Size(200, 100));

    // 95 units right of the centre is outside the shrunk picture (90) but inside its full box.
    touches().dispatchTouchMoved(0, view(kCentre + Vec2(95, 0)));
    step();
    EXPECT_TRUE(button->isSelected());
    // Leaving the box releases the button without a tap, and the finger is still down, so coming
    // back can press it again.
    touches().dispatchTouchMoved(0, view(kCentre + Vec2(105, 0)));
    step();
    EXPECT_FALSE(button->isSelected()) << "left the box";
    step(30);
    EXPECT_FLOAT_EQ(normal->getScale(), 1.0f);
    touches().dispatchTouchMoved(0, view(kCentre + Vec2(95, 0)));
    step(30);
    EXPECT_TRUE(button->isSelected()) << "came back";
    EXPECT_FLOAT_EQ(normal->getScale(), 0.9f);

    touches().dispatchTouchEnded(0, view(kCentre + Vec2(95, 0)));
    // Checked before any frame is stepped: the callback runs within the touch's end and does not
    // wait for the picture to grow back.
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(button->isSelected());
    // Three frames are 0.05 s, part of the way back; the ten after them bring it to about 0.22 s,
    // enough to finish.
    step(3);
    EXPECT_GT(normal->getScale(), 0.9f) << "growing back while the callback's work goes on";
    step(10);
    EXPECT_FLOAT_EQ(normal->getScale(), 1.0f);
}

// Presses arrive while the previous scale is still running. A new scale must replace the old one
// and aim at a fixed size, or the picture would drift smaller or keep several actions at work.
TEST_F(MenuButtonTest, QuickRepeatedPressesNeverCompoundTheScale) {
    auto normal = picture();
    auto button = MenuButton::create(normal);
    place(button);
    for (int i = 0; i < 6; ++i) {
        touches().dispatchTouchBegan(0, view(kCentre));
        // Two frames are about 0.03 s, far short of the shrink, so the release interrupts it.
        step(2);
        EXPECT_LE(normal->getNumberOfRunningActions(), 1u);
        touches().dispatchTouchEnded(0, view(kCentre));
        step(1);
        EXPECT_LE(normal->getNumberOfRunningActions(), 1u);
        // A shrink applied to an already shrunk picture would head for 0.9 × 0.9 = 0.81, below
        // this bound.
        EXPECT_GT(normal->getScale(), 0.85f);
    }
    // Presses and releases without frames between them, as a menu could send them.
    for (int i = 0; i < 5; ++i) {
        // Selected twice and unselected once, so the calls do not pair up and the button must not
        // count on them doing so.
        button->selected();
        button->selected();
        button->unselected();
    }
    button->selected();
    step(30);
    EXPECT_FLOAT_EQ(normal->getScale(), 0.9f);
    button->unselected();
    step(30);
    EXPECT_FLOAT_EQ(normal->getScale(), 1.0f);
    EXPECT_EQ(normal->getNumberOfRunningActions(), 0u);
}

TEST_F(MenuButtonTest, AOnePictureButtonHasNoSelectedOrDisabledImage) {
    auto normal = picture();
    auto button = MenuButton::create(normal);
    EXPECT_EQ(button->getNormalImage(), normal.get());
    EXPECT_EQ(button->getSelectedImage(), nullptr);
    EXPECT_EQ(button->getDisabledImage(), nullptr);
    EXPECT_EQ(button->getChildrenCount(), 1u);

    // With no disabled image to swap in, hiding the normal one would leave an empty button.
    button->setEnabled(false);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(normal->isVisible()) << "disabled, the picture stays as it was";
    EXPECT_EQ(normal->getScale(), 1.0f);

    // A disabled item is not pressed by the menu.
    place(button);
    touches().dispatchTouchBegan(0, view(kCentre));
    step(30);
    EXPECT_FALSE(button->isSelected());
    EXPECT_EQ(normal->getScale(), 1.0f);
    touches().dispatchTouchEnded(0, view(kCentre));
}

// The selected image exists as a child, yet stays hidden when idle, pressed, released, disabled
// and enabled again. Pressing is shown by the normal picture's scale, and the disabled image takes
// its place while the button is off.
TEST_F(MenuButtonTest, TheSelectedImageIsNeverVisible) {
    auto normal = picture();
    auto selected = picture();
    auto disabled = picture();
    auto button = MenuButton::create(normal, selected, disabled);
    place(button);
    EXPECT_EQ(button->getChildrenCount(), 3u);
    EXPECT_FALSE(selected->isVisible());
    EXPECT_FALSE(disabled->isVisible());

    touches().dispatchTouchBegan(0, view(kCentre));
    // Five frames are about 0.08 s, so this looks at the button in the middle of its shrink.
    step(5);
    EXPECT_TRUE(normal->isVisible()) << "pressed, the shrinking picture is what shows";
    EXPECT_FALSE(selected->isVisible());
    EXPECT_FALSE(disabled->isVisible());
    touches().dispatchTouchEnded(0, view(kCentre));
    step(30);
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(selected->isVisible());

    button->setEnabled(false);
    EXPECT_FALSE(normal->isVisible());
    EXPECT_TRUE(disabled->isVisible());
    EXPECT_FALSE(selected->isVisible());
    button->setEnabled(true);
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(disabled->isVisible());
    EXPECT_FALSE(selected->isVisible());
}

// The button takes the size of its normal image. Each image is placed at half of its own size, so
// the normal one sits at (60, 40) and the smaller disabled one at (30, 20).
TEST_F(MenuButtonTest, ImagesAreCentredChildrenThatCascadeFromTheButton) {
    auto normal = picture(120, 80);
    auto disabled = picture(60, 40);
    auto button = MenuButton::create(normal, nullptr, disabled);
    EXPECT_EQ(button->getContentSize(), Size(120, 80));
    for (Node* image : {normal.get(), disabled.get()}) {
        EXPECT_EQ(image->getParent(), button.get());
        EXPECT_EQ(image->getTag(), 1);
        EXPECT_EQ(image->getLocalZOrder(), 0);
        EXPECT_EQ(image->getAnchorPoint(), Vec2(0.5f, 0.5f));
        EXPECT_EQ(image->getPosition(),
                  Vec2(image->getContentSize().width / 2, image->getContentSize().height / 2));
    }
    EXPECT_TRUE(button->isCascadeColorEnabled());
    EXPECT_TRUE(button->isCascadeOpacityEnabled());
    place(button);
    button->setOpacity(100);
    // The picture's own opacity was not touched; the value comes down from the button through the
    // cascade.
    EXPECT_EQ(normal->getDisplayedOpacity(), 100);
}

TEST_F(MenuButtonTest, ReplacingAnImageDropsTheOldOneAndSettingItAgainChangesNothing) {
    auto first = picture(120, 80);
    auto button = MenuButton::create(first);
    place(button);

    // This node is already the normal image. Taking it for another role as well would give one
    // node two roles, so all three calls leave the button as it is.
    button->setNormalImage(first);
    button->setSelectedImage(first);
    button->setDisabledImage(first);
    EXPECT_EQ(button->getChildrenCount(), 1u);
    EXPECT_EQ(button->getSelectedImage(), nullptr);
    EXPECT_EQ(button->getDisabledImage(), nullptr);

    button->selected(); // leaves a scale running on the old picture
    auto second = picture(300, 150);
    button->setNormalImage(second);
    // The test's own reference keeps the old picture alive, so it can still be examined after the
    // button has dropped it.
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(first->getNumberOfRunningActions(), 0u) << "removed with clean-up";
    EXPECT_EQ(button->getChildrenCount(), 1u);
    EXPECT_EQ(button->getContentSize(), Size(300, 150));

    auto selected = picture();
    button->setSelectedImage(selected);
    button->setSelectedImage(selected); // already this button's child: nothing happens
    EXPECT_EQ(button->getSelectedImage(), selected.get());
    EXPECT_EQ(selected->getParent(), button.get());
    EXPECT_EQ(button->getContentSize(), Size(300, 150)) << "only the normal image sizes it";
}

// Hiding the picture by hand serves as a marker: a refresh would show it again. Setting the value
// the button already has must leave the marker alone, while going off and on again is a real
// change and brings the picture back.
TEST_F(MenuButtonTest, EnablingWithTheSameValueDoesNotRefreshTheImages) {
    auto normal = picture();
    auto disabled = picture();
    auto button = MenuButton::create(normal, nullptr, disabled);
    normal->setVisible(false);
    button->setEnabled(true);
    EXPECT_FALSE(normal->isVisible()) << "no change, no refresh";
    button->setEnabled(false);
    button->setEnabled(true);
    EXPECT_TRUE(normal->isVisible());
}

} // namespace
