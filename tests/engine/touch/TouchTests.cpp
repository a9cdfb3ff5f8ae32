// Touch dispatch through the harness: priority, swallowing, claims, menus and removal mid-touch.
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/director/Transition.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/touch/EventDispatcher.h"
#include "tests/support/AppHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using eng::Vec2;
using testsupport::AppHarness;

// An application whose launch shows an empty scene; tests build on it.
struct BlankApp : eng::Application {
    bool applicationDidFinishLaunching() override {
        auto* director = eng::Director::getInstance();
        // The resolution is set before the scene is created, so the tests can place touches and
        // nodes in 1080 × 1920 units whatever the window size.
        director->getOpenGLView()->setDesignResolutionSize(1080, 1920,
                                                           eng::ResolutionPolicy::FIXED_HEIGHT);
        director->setAnimationInterval(1.0 / 60);
        director->runWithScene(eng::Scene::create());
        return true;
    }
};

class TouchTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::HarnessOptions options;
        options.frameWidth = 540; // half-size window: touches go through the pixel conversion
        options.frameHeight = 960;
        harness_ = AppHarness::start<BlankApp>(options);
        // One frame has to run before the scene is fetched, because a scene given to runWithScene
        // enters at the start of a frame.
        harness_->step();
        scene_ = harness_->scene();
        ASSERT_NE(scene_, nullptr);
    }
    // Ends the application while the fixture's members still exist, including the temporary
    // directory of MenuTest.
    void TearDown() override { harness_.reset(); }

    // A layer covering the screen whose listener logs under `name`.
    eng::RefPtr<eng::EventListenerTouchOneByOne> listen(eng::Node* node, std::string name,
                                                        bool claims, bool swallows) {
        auto l = eng::EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallows);
        // Each call appends the name and a letter, b, m or e, so log_ records both who heard a
        // touch and in what order. The name is captured by value because the parameter is gone
        // when the touch arrives.
        l->onTouchBegan = [this, name, claims](eng::Touch*, eng::Event*) {
            log_ += name + "b ";
            return claims;
        };
        l->onTouchMoved = [this, name](eng::Touch*, eng::Event*) { log_ += name + "m "; };
        l->onTouchEnded = [this, name](eng::Touch*, eng::Event*) { log_ += name + "e "; };
        eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            l, node);
        return l;
    }

    std::unique_ptr<AppHarness> harness_;
    eng::Scene* scene_ = nullptr;
    std::string log_;
};

TEST_F(TouchTest, TheListenerDrawnAboveIsAskedFirstAndSwallowingHidesTheTouch) {
    struct Case {
        bool upperClaims, upperSwallows;
        const char* expected;
    };
    // A claim that swallows keeps the touch from L entirely. A claim without swallowing lets both
    // hear every phase, U first. In the last case U declines, so its swallow flag has no effect
    // and it hears no move or end.
    const Case cases[] = {
        {true, true, "Ub Um Ue "},
        {true, false, "Ub Lb Um Lm Ue Le "},
        {false, true, "Ub Lb Lm Le "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        log_.clear();
        auto lower = eng::Layer::create();
        auto upper = eng::Layer::create();
        // The upper layer is added first but has the higher z: drawing order decides.
        scene_->addChild(upper, 2);
        scene_->addChild(lower, 1);
        // L registers before U, so a dispatcher that went by registration order would fail the
        // first two cases.
        listen(lower, "L", true, false);
        listen(upper, "U", c.upperClaims, c.upperSwallows);
        harness_->touchDown(Vec2(500, 500));
        harness_->touchMove(Vec2(510, 500));
        harness_->touchUp(Vec2(510, 500));
        EXPECT_EQ(log_, c.expected);
        // Both layers leave before the next case, or their listeners would write into its log as
        // well.
        lower->removeFromParent();
        upper->removeFromParent();
        EXPECT_EQ(eng::Director::getInstance()->getEventDispatcher()->getListenerCount(), 0u)
            << "removal with cleanup removes listeners";
    }
}

TEST_F(TouchTest, ChildDrawnAfterItsParentAndNegativeZBeforeIt) {
    auto parent = eng::Layer::create();
    auto front = eng::Node::create();
    auto back = eng::Node::create();
    parent->addChild(front, 1);
    parent->addChild(back, -1);
    scene_->addChild(parent);
    listen(parent, "P", false, false);
    listen(front, "F", false, false);
    listen(back, "B", false, false);
    harness_->touchDown(Vec2(100, 100));
    // Drawing runs back (-1), parent, front (1), and touches are offered in the reverse order. No
    // listener claims, so the touch travels through all three.
    EXPECT_EQ(log_, "Fb Pb Bb ");
}

TEST_F(TouchTest, ListenersOfNodesOffTheStageHearNothing) {
    auto offStage = eng::Layer::create();
    listen(offStage, "X", true, true);
    auto onStage = eng::Layer::create();
    scene_->addChild(onStage);
    listen(onStage, "S", true, false);
    harness_->tap(Vec2(10, 10));
    // X would claim and swallow if it were asked, so hearing S at all shows that X was skipped. A
    // tap here is a press and a release with no move between.
    EXPECT_EQ(log_, "Sb Se ");
    // Added later, it hears touches from then on.
    log_.clear();
    scene_->addChild(offStage, 5);
    harness_->tap(Vec2(10, 10));
    // At z 5 the added layer lies above S and swallows the touch, which is why S is missing from
    // the log.
    EXPECT_EQ(log_, "Xb Xe ");
}

TEST_F(TouchTest, TouchLocationsAreInDesignAndViewCoordinates) {
    auto layer = eng::Layer::create();
    scene_->addChild(layer);
    Vec2 start, location, inView;
    auto l = eng::EventListenerTouchOneByOne::create();
    // The touch must be claimed here, since moves go only to listeners that claimed the press.
    l->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    l->onTouchMoved = [&](eng::Touch* t, eng::Event*) {
        start = t->getStartLocation();
        location = t->getLocation();
        inView = t->getLocationInView();
    };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        l, layer);
    harness_->touchDown(Vec2(100, 1800));
    harness_->touchMove(Vec2(300, 400));
    // The start stays at the point of the press after the finger has moved.
    EXPECT_EQ(start, Vec2(100, 1800));
    EXPECT_EQ(location, Vec2(300, 400));
    // The window has half the design size, so x is 300 * 0.5 = 150 and y is (1920 - 400) * 0.5 =
    // 760.
    EXPECT_EQ(inView, Vec2(150, 760)); // half-size window, y down
}

TEST_F(TouchTest, NodeRemovingItselfInItsTouchHandlerIsSafe) {
    int ended = 0;
    {
        auto layer = eng::Layer::create();
        scene_->addChild(layer);
        // The handler captures a plain pointer: a RefPtr inside the listener would keep the layer
        // alive and the test would prove nothing. The enclosing block drops the test's own
        // references before the tap for the same reason.
        eng::Node* raw = layer.get();
        auto l = eng::EventListenerTouchOneByOne::create();
        l->onTouchBegan = [raw](eng::Touch*, eng::Event*) {
            raw->removeFromParent();
            raw->setVisible(false); // alive until the dispatch returns
            // The claim is made after the node has left the scene, so the release must find no
            // listener to deliver to.
            return true;
        };
        l->onTouchEnded = [&](eng::Touch*, eng::Event*) { ++ended; };
        eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            l, layer);
    }
    harness_->tap(Vec2(10, 10));
    EXPECT_EQ(ended, 0) << "the removed listener's claim is gone";
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

class MenuTest : public TouchTest {
protected:
    void SetUp() override {
        // The base set-up comes first, as the tests need its running scene. The 200 × 100 image
        // gives the buttons their touch area.
        TouchTest::SetUp();
        testsupport::writeTestPng(dir_.path() + "/button.png", 200, 100);
    }
    eng::RefPtr<eng::MenuItemSprite> button(eng::ccMenuCallback cb) {
        std::string png = dir_.path() + "/button.png";
        // The two states need separate sprites because the item shows one and hides the other.
        return eng::MenuItemSprite::create(eng::Sprite::create(png), eng::Sprite::create(png),
                                           nullptr, std::move(cb));
    }
    testsupport::TempDir dir_;
};

TEST_F(MenuTest, SelectLeaveReturnReleaseActivatesOnce) {
    int activations = 0;
    eng::Ref* sender = nullptr;
    auto item = button([&](eng::Ref* s) { ++activations, sender = s; });
    // The menu's origin is the screen centre (540, 960), so the item's centre is (540, 720), with
    // 100 units to each side and 50 above and below.
    item->setPosition(0, -240); // world box x 440–640, y 670–770
    auto menu = eng::Menu::create(item);
    scene_->addChild(menu);

    harness_->touchDown(Vec2(540, 720));
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    // y = 900 is above the box's top edge at 770, so the item is deselected although the finger is
    // still down.
    harness_->touchMove(Vec2(540, 900));
    EXPECT_FALSE(item->isSelected());
    harness_->touchMove(Vec2(600, 700));
    // Coming back inside during the same touch selects the item again; the callback waits for the
    // release.
    EXPECT_TRUE(item->isSelected());
    EXPECT_EQ(activations, 0);
    harness_->touchUp(Vec2(600, 700));
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(sender, item.get());

    // Released outside: nothing.
    harness_->touchDown(Vec2(540, 720));
    harness_->touchMove(Vec2(100, 100));
    harness_->touchUp(Vec2(100, 100));
    // The count is still 1 from the first touch, so this second one added nothing.
    EXPECT_EQ(activations, 1);
    EXPECT_FALSE(item->isSelected());
}

TEST_F(MenuTest, InvisibleAncestorOrDisabledItemLetsTheTouchThrough) {
    int activations = 0;
    auto item = button([&](eng::Ref*) { ++activations; });
    auto menu = eng::Menu::create(item);
    auto holder = eng::Node::create();
    holder->addChild(menu);
    // The menu lies above the layer and is asked first. L therefore appears in the log only when
    // the menu declines the touch.
    scene_->addChild(holder, 1);
    auto below = eng::Layer::create();
    scene_->addChild(below, 0);
    listen(below, "L", true, false);

    // Only the ancestor is hidden; the menu and item keep their own visible flags, so the check
    // has to look up the parent chain.
    holder->setVisible(false);
    harness_->tap(Vec2(540, 960));
    EXPECT_EQ(activations, 0);
    EXPECT_EQ(log_, "Lb Le ");

    log_.clear();
    holder->setVisible(true);
    item->setEnabled(false);
    harness_->tap(Vec2(540, 960));
    EXPECT_EQ(activations, 0);
    EXPECT_EQ(log_, "Lb Le ");

    log_.clear();
    item->setEnabled(true);
    harness_->tap(Vec2(540, 960));
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(log_, "") << "the menu swallows what it claims";
}

TEST_F(MenuTest, ToggleSwitchesItsItemBeforeCallingBack) {
    // 99 is no valid index for two items, so a callback that never ran would be noticed.
    unsigned seen = 99;
    auto on = button(nullptr), off = button(nullptr);
    eng::RefPtr<eng::MenuItemToggle> toggle;
    toggle = eng::MenuItemToggle::createWithCallback(
        [&](eng::Ref* sender) {
            // Reading the index inside the callback shows the order: it is already 1 after the
            // first tap, not the old 0.
            seen = static_cast<eng::MenuItemToggle*>(sender)->getSelectedIndex();
        },
        on, off);
    auto menu = eng::Menu::create(toggle);
    scene_->addChild(menu);
    EXPECT_EQ(toggle->getSelectedItem(), on.get());
    harness_->tap(Vec2(540, 960));
    EXPECT_EQ(seen, 1u);
    EXPECT_EQ(toggle->getSelectedItem(), off.get());
    EXPECT_EQ(off->getParent(), toggle.get());
    // Only the selected item is a child of the toggle; the other is detached but kept for the next
    // switch.
    EXPECT_EQ(on->getParent(), nullptr);
    harness_->tap(Vec2(540, 960));
    // From the last item the index wraps round to 0.
    EXPECT_EQ(seen, 0u);
}

TEST_F(MenuTest, ButtonThatRemovesItsMenuInItsCallbackIsSafe) {
    int activations = 0;
    {
        auto dialog = eng::Layer::create();
        dialog->setPosition(540, 960); // a layer at the screen centre covers the screen
        eng::Node* raw = dialog.get();
        // raw is captured by value because it belongs to the inner block, which has ended by the
        // time the button is tapped. After that block the scene keeps the dialog alive, so
        // removing it here drops the tree that holds the running callback's item.
        auto item = button([&, raw](eng::Ref*) {
            raw->removeFromParent();
            ++activations;
        });
        dialog->addChild(eng::Menu::create(item));
        scene_->addChild(dialog);
    }
    harness_->tap(Vec2(540, 960));
    // The second tap finds no button, so the count must stay at 1.
    harness_->tap(Vec2(540, 960));
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(MenuTest, ItemTakenOutOfItsMenuDuringATouchIsNotActivatedOnRelease) {
    // However the item leaves the menu while the finger is down, releasing does not press it.
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way == 0 ? "removeAllChildren" : "removeFromParent");
        int activations = 0;
        auto item = button([&](eng::Ref*) { ++activations; });
        auto menu = eng::Menu::create(item);
        scene_->addChild(menu);
        harness_->touchDown(Vec2(540, 960));
        ASSERT_TRUE(item->isSelected());
        // The two ways start from different ends, the menu clearing its children or the item
        // detaching itself, and both must make the menu forget its selected item.
        if (way == 0)
            menu->removeAllChildren();
        else
            item->removeFromParent();
        harness_->touchUp(Vec2(540, 960));
        EXPECT_EQ(activations, 0);
        EXPECT_EQ(menu->getSelectedItem(), nullptr);
        // Takes this menu off the screen so that the second pass touches only its own.
        menu->removeFromParent();
    }
}

TEST(HarnessTest, FindFollowsTagPathsAndAdvanceCoversTheTime) {
    auto harness = AppHarness::start<BlankApp>();
    harness->step();
    auto a = eng::Node::create(), b = eng::Node::create(), c = eng::Node::create();
    harness->scene()->addChild(a, 0, 1);
    a->addChild(b, 0, 10004);
    b->addChild(c, 0, 2);
    EXPECT_EQ(harness->find({1, 10004, 2}), c.get());
    // Each number is the tag of a child one level further down. A wrong tag in the middle gives
    // null, even though a node with the last tag exists under another parent.
    EXPECT_EQ(harness->find({1, 10005, 2}), nullptr);
    unsigned long long before = harness->frameCount();
    harness->advance(0.25);
    // At the 1/60 s interval set by BlankApp, 0.25 s is 0.25 * 60 = 15 frames.
    EXPECT_EQ(harness->frameCount() - before, 15u);
    EXPECT_FALSE(harness->dataDir().empty());
}

} // namespace
