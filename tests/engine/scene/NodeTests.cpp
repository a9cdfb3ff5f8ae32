// Node geometry, defaults by type, z-order, the tag index, cascading, stage and drawing order.
#include "tests/engine/support/EngineFixture.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "tests/support/AppHarness.h"

#include <functional>

namespace {

using eng::Vec2;
using enginetest::EngineFixture;

// The expected values below rest on a 1080 × 1920 design space with its centre at (540, 960);
// another size in the fixture would change many of them.
class NodeTest : public EngineFixture {};

// Compares each axis on its own, so a failure names the one that is off. The tolerance absorbs
// float rounding in the transforms.
void expectNear(const Vec2& actual, const Vec2& expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST_F(NodeTest, LayerCentredByItsAnchorPlacesItsChildInWorldSpace) {
    auto layer = eng::Layer::create();
    layer->setContentSize(eng::Size(1080, 1080));
    layer->setAnchorPoint(Vec2(0.5f, 0.5f));
    // With the anchor in the middle, the layer's bottom-left corner is at (540 − 540, 1194.33 −
    // 540) = (0, 654.33), and the child's (90, 90) counts from there.
    layer->setPosition(540, 1194.33f);
    scene_->addChild(layer);
    auto child = eng::Node::create();
    child->setPosition(90, 90);
    layer->addChild(child);

    // The same point by two routes: the child's position taken as a point in the layer's space,
    // and the child's own origin. They agree because the child has no size, so its anchor shifts
    // nothing.
    expectNear(layer->convertToWorldSpace(child->getPosition()), Vec2(90, 744.33f));
    expectNear(child->convertToWorldSpace(Vec2()), Vec2(90, 744.33f));
}

TEST_F(NodeTest, HeaderStripHangsFromTheTop) {
    auto strip = eng::LayerColor::create(eng::Color4B(0, 0, 0, 255), 1080, 160);
    // Anchor y of 1 puts the position on the top edge, so the strip reaches down from 1920 to 1920
    // − 160 = 1760.
    strip->setAnchorPoint(Vec2(0.5f, 1));
    strip->setPosition(540, 1920);
    scene_->addChild(strip);

    eng::Rect box = strip->getBoundingBox();
    EXPECT_FLOAT_EQ(box.getMinY(), 1760);
    EXPECT_FLOAT_EQ(box.getMaxY(), 1920);
    EXPECT_FLOAT_EQ(box.getMinX(), 0);
    EXPECT_FLOAT_EQ(box.getMaxX(), 1080);
}

TEST_F(NodeTest, MenuItemOffsetsAreFromTheScreenCentre) {
    auto item = eng::MenuItem::create();
    item->setContentSize(eng::Size(200, 100));
    item->setPosition(0, -240);
    auto menu = eng::Menu::create(item);
    scene_->addChild(menu);

    // The menu sits at the screen centre and ignores its anchor, so its origin is that centre and
    // the item lands at 960 − 240 = 720. The AR conversion measures from the item's anchor, which
    // keeps its 200 × 100 size out of the result.
    expectNear(menu->getPosition(), Vec2(540, 960));
    expectNear(item->convertToWorldSpaceAR(Vec2()), Vec2(540, 720));
}

TEST_F(NodeTest, IgnoringTheAnchorPutsTheOriginAtThePosition) {
    auto node = eng::Node::create();
    node->setContentSize(eng::Size(100, 50));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(300, 400);
    // Half the size is taken off the position: 300 − 50 = 250 and 400 − 25 = 375. Once the anchor
    // is ignored that offset disappears, though the anchor itself is still (0.5, 0.5).
    expectNear(node->convertToWorldSpace(Vec2()), Vec2(250, 375));
    node->setIgnoreAnchorPointForPosition(true);
    expectNear(node->convertToWorldSpace(Vec2()), Vec2(300, 400));
    EXPECT_FLOAT_EQ(node->getBoundingBox().getMinX(), 300);
}

TEST_F(NodeTest, ScaleAndRotationPivotOnTheAnchor) {
    auto node = eng::Node::create();
    node->setContentSize(eng::Size(100, 100));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(500, 500);
    node->setScale(2);
    // The anchor stays put; the corners move away from it.
    expectNear(node->convertToWorldSpace(Vec2(50, 50)), Vec2(500, 500));
    // The corner is 50 units from the anchor on each axis; doubled, that is 100, hence 500 − 100 =
    // 400.
    expectNear(node->convertToWorldSpace(Vec2(0, 0)), Vec2(400, 400));
    // Scale goes back to 1 so that the next check sees rotation alone: a point 50 to the right of
    // the anchor ends up 50 below it.
    node->setScale(1);
    node->setRotation(90); // clockwise: the right-hand edge turns downwards
    expectNear(node->convertToWorldSpace(Vec2(100, 50)), Vec2(500, 450));
}

// Uneven scale on the outer node and rotation on the inner one combine into a skew, which no
// single angle and scale can describe. The conversions must therefore invert the full matrix of
// the chain to get the point back.
TEST_F(NodeTest, NodeAndWorldConversionsRoundTrip) {
    auto outer = eng::Layer::create();
    outer->setContentSize(eng::Size(600, 400));
    outer->setPosition(540, 960);
    outer->setScale(1.3f, 0.7f);
    outer->setRotation(17);
    auto inner = eng::Node::create();
    inner->setContentSize(eng::Size(80, 80));
    inner->setAnchorPoint(Vec2(0.25f, 0.75f));
    inner->setPosition(123, -45);
    inner->setScale(0.6f);
    inner->setRotation(-33);
    outer->addChild(inner);
    scene_->addChild(outer);

    // Both directions are tried, with points inside and far outside the nodes, since a conversion
    // is not limited to a node's box.
    for (Vec2 p : {Vec2(0, 0), Vec2(10, 20), Vec2(-300, 700.5f), Vec2(1080, 1920)}) {
        expectNear(inner->convertToWorldSpace(inner->convertToNodeSpace(p)), p, 0.02f);
        expectNear(inner->convertToNodeSpace(inner->convertToWorldSpace(p)), p, 0.02f);
    }
    // The AR pair counts from the anchor, here (20, 60) in the inner node's space; one call adds
    // that offset and the other must take it off.
    expectNear(inner->convertToNodeSpaceAR(inner->convertToWorldSpaceAR(Vec2(3, 4))), Vec2(3, 4));
}

// One row of the defaults table. The node is built by a function, so it comes into being only when
// its row is checked, and the RefPtr holds it for the length of that check.
struct TypeDefaults {
    const char* type;
    std::function<eng::RefPtr<eng::Node>()> make;
    Vec2 anchor;
    bool ignoresAnchor;
    eng::Size size;
    Vec2 position;
};

TEST_F(NodeTest, DefaultsByType) {
    testsupport::TempDir dir;
    std::string png = dir.path() + "/cell.png";
    testsupport::writeTestPng(png, 100, 120);
    // The sprite's function captures the picture path by reference and loads the file when called,
    // so the path and the temporary folder must last until the loop is done.
    const TypeDefaults cases[] = {
        {"Node",
         [] { return eng::RefPtr<eng::Node>(eng::Node::create()); },
         {0, 0},
         false,
         {0, 0},
         {0, 0}},
        {"Sprite",
         [&] { return eng::RefPtr<eng::Node>(eng::Sprite::create(png)); },
         {0.5f, 0.5f},
         false,
         {100, 120},
         {0, 0}},
        {"MenuItem",
         [] { return eng::RefPtr<eng::Node>(eng::MenuItem::create()); },
         {0.5f, 0.5f},
         false,
         {0, 0},
         {0, 0}},
        {"Layer",
         [] { return eng::RefPtr<eng::Node>(eng::Layer::create()); },
         {0.5f, 0.5f},
         false,
         {1080, 1920},
         {0, 0}},
        {"LayerColor",
         [] { return eng::RefPtr<eng::Node>(eng::LayerColor::create(eng::Color4B::BLACK)); },
         {0.5f, 0.5f},
         false,
         {1080, 1920},
         {0, 0}},
        {"LayerColor sized",
         [] {
             return eng::RefPtr<eng::Node>(eng::LayerColor::create(eng::Color4B::BLACK, 300, 200));
         },
         {0.5f, 0.5f},
         false,
         {300, 200},
         {0, 0}},
        {"Scene",
         [] { return eng::RefPtr<eng::Node>(eng::Scene::create()); },
         {0.5f, 0.5f},
         true,
         {1080, 1920},
         {0, 0}},
        {"Menu",
         [] { return eng::RefPtr<eng::Node>(eng::Menu::create()); },
         {0.5f, 0.5f},
         true,
         {1080, 1920},
         {540, 960}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto node = c.make();
        ASSERT_TRUE(node);
        expectNear(node->getAnchorPoint(), c.anchor);
        EXPECT_EQ(node->isIgnoreAnchorPointForPosition(), c.ignoresAnchor);
        EXPECT_EQ(node->getContentSize(), c.size);
        expectNear(node->getPosition(), c.position);
        // A new node has tag −1 and z 0, whatever its type.
        EXPECT_EQ(node->getTag(), -1);
        EXPECT_EQ(node->getLocalZOrder(), 0);
        EXPECT_FLOAT_EQ(node->getScaleX(), 1);
        EXPECT_FLOAT_EQ(node->getRotation(), 0);
        EXPECT_TRUE(node->isVisible());
    }
    // A scene covers the window from the origin; a layer at the centre covers it too.
    auto scene = eng::Scene::create();
    EXPECT_EQ(scene->getBoundingBox(), eng::Rect(0, 0, 1080, 1920));
    auto layer = eng::Layer::create();
    // A layer honours its centred anchor, so at its default position (0, 0) its box would start at
    // (−540, −960). Moving it to the centre brings that corner to the origin; a scene needs no
    // such move because it ignores its anchor.
    layer->setPosition(540, 960);
    EXPECT_EQ(layer->getBoundingBox(), eng::Rect(0, 0, 1080, 1920));
}

TEST_F(NodeTest, SpriteOfAMissingFileIsAPlaceholderAndOfNoNameNone) {
    // A missing file still yields a sprite, so a null check does not reveal it; the texture has to
    // be asked. Only the empty name gives null.
    auto missing = eng::Sprite::create("/nonexistent/picture.png");
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->getTexture()->isPlaceholder());
    EXPECT_FALSE(eng::Sprite::create(""));
}

TEST_F(NodeTest, ChildrenAreOrderedByZThenByArrival) {
    auto parent = eng::Node::create();
    auto a = eng::Node::create(), b = eng::Node::create(), c = eng::Node::create(),
         d = eng::Node::create();
    parent->addChild(a, 5);
    parent->addChild(b, -1);
    parent->addChild(c, 5);
    parent->addChild(d, 0);
    // Reads the child list afresh on every call, so each check sees the order after the latest
    // change.
    auto order = [&] {
        std::vector<eng::Node*> out;
        for (auto& child : parent->getChildren())
            out.push_back(child.get());
        return out;
    };
    EXPECT_EQ(order(), (std::vector<eng::Node*>{b, d, a, c}));
    // If setting the same z counted as a move, a would go behind c here.
    a->setLocalZOrder(5); // unchanged z keeps its place
    EXPECT_EQ(order(), (std::vector<eng::Node*>{b, d, a, c}));
    d->setLocalZOrder(5); // re-ordered: newest among equals
    EXPECT_EQ(order(), (std::vector<eng::Node*>{b, a, c, d}));
    b->setLocalZOrder(9);
    EXPECT_EQ(order(), (std::vector<eng::Node*>{a, c, d, b}));
}

TEST_F(NodeTest, TagIndexFollowsAddsRemovesAndRetags) {
    auto parent = eng::Node::create();
    auto first = eng::Node::create(), second = eng::Node::create();
    parent->addChild(first, 0, 305);
    // Its lower z puts this child ahead of the first in the child list, so a lookup that walked
    // that list would return the wrong one.
    parent->addChild(second, -3, 305);
    EXPECT_EQ(parent->getChildByTag(305), first) << "the first added wins, whatever its z";
    // Takes out one child, not all that share the tag; the lookup then falls to the next holder.
    parent->removeChildByTag(305);
    EXPECT_EQ(parent->getChildByTag(305), second);
    // Retagging an attached child must update its parent's index: the old tag finds nothing and
    // the new one finds the child.
    second->setTag(406);
    EXPECT_EQ(parent->getChildByTag(305), nullptr);
    EXPECT_EQ(parent->getChildByTag(406), second);
    EXPECT_EQ(parent->getChildByTag(-1), nullptr);
    // Clearing has to empty the tag index along with the list and reset each child's parent, or a
    // lookup could return a node that is no longer there.
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildByTag(406), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(second->getParent(), nullptr);
}

TEST_F(NodeTest, FadedDialogTreeOpacities) {
    // The dialog shape: a cascading root over a dim layer of alpha 144 and a menu with a button.
    auto root = eng::Node::create();
    root->setCascadeOpacityEnabled(true);
    auto dim = eng::LayerColor::create(eng::Color4B(0, 0, 0, 144));
    root->addChild(dim, 0, 10000);
    auto item = eng::MenuItem::create();
    auto menu = eng::Menu::create(item);
    root->addChild(menu, 700, 10002);
    auto label = eng::Node::create(); // not cascading below the dim layer: keeps its own
    dim->addChild(label);
    scene_->addChild(root);

    // The root's opacity, then the displayed value expected of each node under it.
    struct Case {
        std::uint8_t root, dim, menu, item;
    };
    // Displayed opacity is the node's own times the parent's over 255: the dim layer at 128 shows
    // 144 × 128 / 255 = 72, while its own value stays 144. The menu passes the fade on to its item
    // without being told to; the dim layer does not, so the label stays at 255.
    for (Case c : {Case{0, 0, 0, 0}, Case{128, 72, 128, 128}, Case{255, 144, 255, 255}}) {
        SCOPED_TRACE(int(c.root));
        root->setOpacity(c.root);
        EXPECT_EQ(dim->getDisplayedOpacity(), c.dim);
        EXPECT_EQ(dim->getOpacity(), 144);
        EXPECT_EQ(menu->getDisplayedOpacity(), c.menu);
        EXPECT_EQ(item->getDisplayedOpacity(), c.item);
        EXPECT_EQ(label->getDisplayedOpacity(), 255);
    }
    // A child added to a faded cascading tree shows the fade at once.
    root->setOpacity(128);
    // No setOpacity call follows, so the fade has to be worked out when the child is added.
    auto late = eng::MenuItem::create();
    menu->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 128);
    // Switching the cascade off gives the children their own opacity back.
    root->setCascadeOpacityEnabled(false);
    EXPECT_EQ(dim->getDisplayedOpacity(), 144);
    EXPECT_EQ(item->getDisplayedOpacity(), 255);
}

TEST_F(NodeTest, ColourCascadesLikeOpacity) {
    auto parent = eng::Node::create();
    auto child = eng::Node::create();
    child->setColor(eng::Color3B(255, 128, 0));
    parent->addChild(child);
    parent->setColor(eng::Color3B(153, 153, 153));
    EXPECT_EQ(child->getDisplayedColor(), eng::Color3B(255, 128, 0)) << "off by default";
    // Switching the cascade on must apply the colour set earlier. 153 / 255 is 0.6, so 255 becomes
    // 153 and 128 becomes 76.8, which is cut to 76, not rounded.
    parent->setCascadeColorEnabled(true);
    EXPECT_EQ(child->getDisplayedColor(), eng::Color3B(153, 76, 0));
}

TEST_F(NodeTest, StageEnterExitAndPausedActions) {
    int fired = 0;
    auto node = eng::Node::create();
    node->runAction(eng::Sequence::create(eng::DelayTime::create(0.05f),
                                          eng::CallFunc::create([&] { ++fired; })));
    EXPECT_FALSE(node->isRunning());
    // Three steps are enough for this delay once the node is on the stage, so ten without a call
    // show that its time stands still.
    step(10);
    EXPECT_EQ(fired, 0) << "paused while off the stage";
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << "paused, not lost";
    // Added before the node enters the scene, so the child can only be running if entering reaches
    // the whole subtree.
    auto child = eng::Node::create();
    node->addChild(child);
    scene_->addChild(node);
    EXPECT_TRUE(node->isRunning());
    EXPECT_TRUE(child->isRunning());
    step(3);
    EXPECT_EQ(fired, 1);

    // Removal without cleanup pauses; re-adding resumes. With cleanup the actions are gone.
    node->runAction(eng::Sequence::create(eng::DelayTime::create(0.05f),
                                          eng::CallFunc::create([&] { ++fired; })));
    // Leaving without cleanup also stops the child, but the pending action survives and fires
    // after the node returns.
    node->removeFromParentAndCleanup(false);
    EXPECT_FALSE(child->isRunning());
    step(10);
    EXPECT_EQ(fired, 1);
    scene_->addChild(node);
    step(3);
    EXPECT_EQ(fired, 2);
    // The action is on the child, not on the node being removed, so cleanup has to go down the
    // tree to reach it.
    child->runAction(eng::Sequence::create(eng::DelayTime::create(0.05f),
                                           eng::CallFunc::create([&] { ++fired; })));
    node->removeFromParent();
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u) << "cleanup covers the subtree";
    // Back on the stage with ample time to fire, the count stays at 2: the action was dropped, not
    // paused.
    scene_->addChild(node);
    step(10);
    EXPECT_EQ(fired, 2);
}

TEST_F(NodeTest, DrawingOrderAndDisplayedColourReachTheRenderer) {
    renderer_->setRecording(true);
    // The red channel serves as each layer's name in the recorded draws: 10 parent, 20 below, 30
    // above, 40 hidden.
    auto parent = eng::LayerColor::create(eng::Color4B(10, 0, 0, 255), 10, 10);
    auto below = eng::LayerColor::create(eng::Color4B(20, 0, 0, 255), 10, 10);
    auto above = eng::LayerColor::create(eng::Color4B(30, 0, 0, 255), 10, 10);
    auto hidden = eng::LayerColor::create(eng::Color4B(40, 0, 0, 255), 10, 10);
    // Added in a different order from the one they draw in, so arrival order alone would fail the
    // checks.
    parent->addChild(above, 1);
    parent->addChild(below, -1);
    parent->addChild(hidden, 2);
    hidden->setVisible(false);
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(128);
    above->setBlendMode(eng::BlendMode::Additive);
    scene_->addChild(parent);
    step();
    const auto& draws = renderer_->getLastFrameDraws();
    // Four layers but three draws, as the hidden one adds none. A child with negative z comes
    // before its parent, which gives 20, 10, 30.
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].vertices[0].color.r, 20);
    EXPECT_EQ(draws[1].vertices[0].color.r, 10);
    EXPECT_EQ(draws[2].vertices[0].color.r, 30);
    // The children's own alpha is 255, so 128 here is the parent's fade carried into the vertices.
    EXPECT_EQ(draws[0].vertices[0].color.a, 128);
    EXPECT_EQ(draws[1].vertices[0].color.a, 128);
    EXPECT_EQ(draws[2].blend, eng::BlendMode::Additive);
}

} // namespace
