// Action timing at 1/60 s frames, start values, additive moves, tags, order and self-removal.
#include "tests/engine/support/EngineFixture.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Layer.h"

#include <string>
#include <vector>

namespace {

using eng::Vec2;
using enginetest::EngineFixture;

// Runs actions on nodes in the fixture's scene and checks, frame by frame, when calls fire and
// what values the nodes hold. A test adds a node, starts actions on it and then advances time with
// step(); nothing moves in between. Calls record frame() as they fire, and subtracting the frame
// read before stepping gives the number of frames taken. Expected values follow from 1/60 s per
// frame, with tolerances where rounding or whole-number opacity gets in.
class ActionTest : public EngineFixture {
protected:
    // The returned reference is held next to the scene's own, so a test can still read the node
    // after it has left the scene.
    eng::RefPtr<eng::Node> addNode() {
        auto node = eng::Node::create();
        scene_->addChild(node);
        return node;
    }
};

TEST_F(ActionTest, DelayThenCallFiresInTheFirstFrameThatReachesTheDelay) {
    // 15 × (1/60) is 0.25 only up to rounding; the call must not slip to frame 16.
    struct Case {
        float delay;
        int frame;
    };
    // A delay between two frames waits for the later one: 0.06 s is 3.6 frames, so the call comes
    // in frame 4. A delay of 0 still needs a first step and fires in frame 1.
    for (Case c : {Case{0.25f, 15}, Case{0.15f, 9}, Case{0.3f, 18}, Case{0.06f, 4}, Case{1.0f, 60},
                   Case{0.01f, 1}, Case{0, 1}}) {
        SCOPED_TRACE(c.delay);
        auto node = addNode();
        int firedAt = 0;
        node->runAction(eng::Sequence::create(eng::DelayTime::create(c.delay),
                                              eng::CallFunc::create([&] { firedAt = frame(); })));
        int start = frame();
        // Two frames more than needed, so a late call is recorded with its wrong frame instead of
        // not at all.
        step(c.frame + 2);
        EXPECT_EQ(firedAt - start, c.frame);
    }
}

TEST_F(ActionTest, SequenceCarriesTheRestOfAFrameIntoItsNextPart) {
    auto node = addNode();
    node->runAction(eng::Sequence::create(eng::MoveBy::create(0.1f, Vec2(100, 0)),
                                          eng::MoveBy::create(0.1f, Vec2(0, 100))));
    step(7); // 0.1167 s: the first move is done and the second has run 0.0167 s of its 0.1
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
    // Seven frames are 0.1167 s, which leaves 0.0167 s for the second move: 100 × 0.0167 / 0.1, or
    // about 16.7. Without the carried rest it would still be at 0.
    EXPECT_NEAR(node->getPositionY(), 100 * (7.0 / 60 - 0.1) / 0.1, 1e-2);

    // Three delays of 0.01 s fit in two frames, not three.
    int firedAt = 0;
    node->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.01f), eng::DelayTime::create(0.01f), eng::DelayTime::create(0.01f),
        eng::CallFunc::create([&] { firedAt = frame(); })));
    int start = frame();
    step(4);
    // Together the delays are 0.03 s, or 1.8 frames, so the call comes in the second frame.
    EXPECT_EQ(firedAt - start, 2);
}

TEST_F(ActionTest, FadesStartFromTheCurrentOpacity) {
    auto node = addNode();
    node->setOpacity(100);
    node->runAction(eng::FadeIn::create(1.0f));
    step(30);
    // Half of the way from 100 to 255 is 177.5. Opacity is a whole number, hence the tolerance of
    // 1.
    EXPECT_NEAR(node->getOpacity(), 100 + 155 * 0.5, 1.0);
    step(30);
    EXPECT_EQ(node->getOpacity(), 255);

    node->setOpacity(200);
    node->runAction(eng::FadeOut::create(0.5f));
    step(15);
    // Half of a fade from 200 leaves 100; a fade that always began at 255 would be near 128.
    EXPECT_NEAR(node->getOpacity(), 100, 1.0);
    step(15);
    EXPECT_EQ(node->getOpacity(), 0);

    // The start value is taken when the action starts inside a sequence, not when it is made.
    node->setOpacity(0);
    node->runAction(eng::Sequence::create(eng::DelayTime::create(0.1f),
                                          eng::CallFunc::create([&] { node->setOpacity(50); }),
                                          eng::FadeTo::create(0.1f, 150)));
    step(6);
    // Six frames use up the delay. The call has set 50 and the fade has only just begun, so
    // nothing is added yet.
    EXPECT_EQ(node->getOpacity(), 50);
    step(3); // halfway through the fade
    // Halfway from 50 to 150 is 100. Had the fade taken its start when it was made, at opacity 0,
    // it would be at 75.
    EXPECT_NEAR(node->getOpacity(), 100, 1.0);
}

TEST_F(ActionTest, MovesAddToDirectPositionChanges) {
    auto node = addNode();
    node->runAction(eng::MoveBy::create(1.0f, Vec2(100, 0)));
    step(30);
    EXPECT_NEAR(node->getPositionX(), 50, 0.01);
    node->setPosition(node->getPosition() + Vec2(20, 7)); // a finger drags it meanwhile
    step(30);
    // 50 from the first half, 20 from the drag and 50 from the second half. The move adds its
    // share each frame and does not write an absolute position, which would wipe out the drag.
    EXPECT_NEAR(node->getPositionX(), 120, 0.01);
    EXPECT_NEAR(node->getPositionY(), 7, 0.01);

    auto other = addNode();
    other->runAction(eng::MoveTo::create(0.5f, Vec2(300, 300)));
    step(15);
    other->setPosition(other->getPosition() + Vec2(-40, 0));
    step(15);
    // MoveTo fixes its distance at the start too: 150, less 40, plus the remaining 150 gives 260.
    // It does not pull the node back to 300.
    EXPECT_NEAR(other->getPositionX(), 260, 0.01);
    EXPECT_NEAR(other->getPositionY(), 300, 0.01);
}

TEST_F(ActionTest, ZeroDurationCompletesOnTheFirstStep) {
    auto node = addNode();
    node->runAction(eng::MoveTo::create(0, Vec2(70, 80)));
    node->runAction(eng::ScaleTo::create(0, 0.5f));
    // Starting an action changes nothing by itself; even one without duration waits for the next
    // step.
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    step();
    EXPECT_EQ(node->getPosition(), Vec2(70, 80));
    EXPECT_FLOAT_EQ(node->getScale(), 0.5f);
    // Finished actions are dropped in the same step that completes them.
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, TagsFindAndStopOnlyRunningActions) {
    auto node = addNode();
    int fired = 0;
    eng::Action* a = node->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.1f), eng::CallFunc::create([&] { ++fired; })));
    a->setTag(1);
    auto* b = node->runAction(eng::DelayTime::create(0.5f));
    b->setTag(2);
    EXPECT_EQ(node->getActionByTag(1), a);
    EXPECT_EQ(node->getActionByTag(3), nullptr);
    // Six frames reach the 0.1 s delay, so the first sequence fires and ends while the 0.5 s delay
    // runs on.
    step(6);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(node->getActionByTag(1), nullptr) << "a finished action is not found";
    EXPECT_EQ(node->getActionByTag(2), b);

    node->stopActionByTag(2);
    EXPECT_EQ(node->getActionByTag(2), nullptr);
    auto* c = node->runAction(eng::Sequence::create(eng::DelayTime::create(0.1f),
                                                    eng::CallFunc::create([&] { ++fired; })));
    c->setTag(1);
    // Half of the delay has passed when the sequence is stopped; the ten frames after that would
    // have been enough for it to fire.
    step(3);
    node->stopActionByTag(1);
    step(10);
    EXPECT_EQ(fired, 1) << "a stopped action never fires";

    // stopActionByTag stops one; stopAllActionsByTag every one with the tag.
    for (int i = 0; i < 3; ++i)
        node->runAction(eng::DelayTime::create(1))->setTag(7);
    node->stopActionByTag(7);
    // The earlier actions have all ended or been stopped, so the three started here less the one
    // stopped leave 2.
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    node->stopAllActionsByTag(7);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, UpdateOrderIsTargetsByFirstActionThenActionsByAddition) {
    auto a = addNode(), b = addNode(), c = addNode();
    std::string log;
    auto note = [&](const char* s) { return eng::CallFunc::create([&log, s] { log += s; }); };
    // b gets its first action before a, although a was created first; the order of the nodes
    // themselves must not matter.
    b->runAction(note("b1"));
    a->runAction(note("a1"));
    b->runAction(note("b2"));
    c->runAction(note("c1"));
    b->runAction(eng::DelayTime::create(10)); // keeps b in the order
    step();
    // Both calls of b run before a1, even though a1 was added before b2: actions are grouped by
    // target.
    EXPECT_EQ(log, "b1b2a1c1");

    // A target whose actions all ended joins at the end when it gets a new one.
    log.clear();
    a->runAction(note("a"));
    c->runAction(note("c"));
    b->runAction(note("b"));
    step();
    // b kept its place through the long delay, so it runs first although its call was added last.
    // a and c had lost theirs and line up again in the order of their new actions.
    EXPECT_EQ(log, "bac");
}

TEST_F(ActionTest, ActionsAddedByACallStartInTheNextFrame) {
    auto node = addNode();
    std::vector<int> frames;
    node->runAction(eng::CallFunc::create([&] {
        frames.push_back(frame());
        // Added while the actions are being updated. Running it in the same frame would let a call
        // that keeps adding itself go on without end.
        node->runAction(eng::CallFunc::create([&] { frames.push_back(frame()); }));
    }));
    step(3);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1], frames[0] + 1);
}

TEST_F(ActionTest, NodeRemovingItselfOrItsParentInsideItsCallIsSafe) {
    int after = 0;
    {
        auto parent = eng::Node::create();
        auto child = eng::Node::create();
        parent->addChild(child);
        scene_->addChild(parent);
        // The calls capture plain pointers. A counted reference held by a node's own action would
        // keep the node alive and hide a removal that frees too early.
        eng::Node* raw = child.get();
        eng::Node* rawParent = parent.get();
        child->runAction(eng::Sequence::create(
            eng::DelayTime::create(0.05f), eng::CallFunc::create([raw, &after] {
                raw->removeFromParent();
                raw->setPosition(5, 5); // still alive until the frame ends
                ++after;
            }),
            eng::CallFunc::create([&after] { after += 100; })));
        parent->runAction(eng::Sequence::create(eng::DelayTime::create(0.1f),
                                                eng::CallFunc::create([rawParent, &after] {
                                                    rawParent->removeFromParent();
                                                    // Uses the parent after its removal, at a point
                                                    // where the scene no longer holds it.
                                                    rawParent->getChildrenCount();
                                                    ++after;
                                                })));
    }
    step(10);
    // The child's call adds 1 at 0.05 s and the parent's adds 1 at 0.1 s. Had the child's sequence
    // gone on after the removal, the sum would be 102.
    EXPECT_EQ(after, 2) << "the part after a removal with cleanup does not run";
    EXPECT_EQ(scene_->getChildrenCount(), 0u);

    // The same through RemoveSelf in the middle of a sequence, and stopAllActions in a call.
    auto node = eng::Node::create();
    scene_->addChild(node);
    eng::Node* raw = node.get();
    node->runAction(eng::Sequence::create(eng::RemoveSelf::create(),
                                          eng::CallFunc::create([&after] { ++after; })));
    // Gives up the test's own reference, so that RemoveSelf drops a node which nothing in the test
    // keeps alive.
    node = nullptr;
    step(2);
    EXPECT_EQ(after, 2);
    (void)raw;

    auto stopper = addNode();
    // The sequence is stopped from inside its own first call, so its second call must not follow.
    stopper->runAction(
        eng::Sequence::create(eng::CallFunc::create([&] { stopper->stopAllActions(); }),
                              eng::CallFunc::create([&after] { ++after; })));
    step(2);
    EXPECT_EQ(after, 2);
}

TEST_F(ActionTest, SpawnEndsWithItsLongestPartAndRepeatsCount) {
    auto node = addNode();
    int firedAt = 0;
    node->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::MoveTo::create(0.2f, Vec2(10, 0)), eng::FadeOut::create(0.4f)),
        eng::CallFunc::create([&] { firedAt = frame(); })));
    int start = frame();
    step(12);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-4);
    // At 0.2 s the move is done but the fade is only halfway, so the spawn must still be running.
    EXPECT_GT(node->getOpacity(), 0);
    step(14);
    // The call waits for the longer part, 0.4 s or 24 frames, and not for the move's 12.
    EXPECT_EQ(firedAt - start, 24);

    int count = 0;
    node->runAction(
        eng::Repeat::create(eng::Sequence::create(eng::DelayTime::create(0.1f),
                                                  eng::CallFunc::create([&] { ++count; })),
                            3));
    int forever = 0;
    node->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::DelayTime::create(0.25f), eng::CallFunc::create([&] { ++forever; }))));
    step(60);
    // One second has room for ten rounds of 0.1 s, but the repeat stops after its three.
    EXPECT_EQ(count, 3);
    // 4 × 0.25 s is exactly one second, so the fourth call is due in the last frame. It would be
    // missed if each round lost a little time at its end.
    EXPECT_EQ(forever, 4);
}

TEST_F(ActionTest, ScaleTintShowHideAndCallWithTheNode) {
    auto node = addNode();
    node->setScale(2);
    eng::Node* calledWith = nullptr;
    node->runAction(eng::ScaleBy::create(0.5f, 1.5f));
    node->runAction(eng::TintTo::create(0.5f, 0, 100, 200));
    // The list may end in a null, as sequences are often written.
    node->runAction(eng::Sequence::create(
        eng::Hide::create(), eng::DelayTime::create(0.2f), eng::Show::create(),
        eng::CallFuncN::create([&](eng::Node* n) { calledWith = n; }), nullptr));
    step();
    EXPECT_FALSE(node->isVisible());
    // Completes 30 frames, or 0.5 s, where the scale and the tint both end; the 0.2 s hide is long
    // over.
    step(29);
    // ScaleBy multiplies the current scale: 2 × 1.5 is 3.
    EXPECT_FLOAT_EQ(node->getScale(), 3);
    EXPECT_EQ(node->getColor(), eng::Color3B(0, 100, 200));
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(calledWith, node.get());
}

TEST_F(ActionTest, EasesKeepTheirEndsAndShape) {
    struct Case {
        const char* name;
        // A plain function pointer, which lambdas without captures convert to. Each one wraps its
        // own ease type in the common base so that the cases fit one table.
        eng::RefPtr<eng::ActionEase> (*make)(eng::ActionInterval*);
        float mid;       // value at t = 0.5
        bool overshoots; // goes past 1 somewhere
    };
    // The middle values follow from the usual curves. The exponential ones are 2^-5 = 0.03125 and
    // 1 - 2^-5 = 0.96875; elastic-out with period 0.3 is 1 + 2^-5 × sin(150°) = 1.015625.
    const Case cases[] = {
        {"back-out",
         [](eng::ActionInterval* a) {
             return eng::RefPtr<eng::ActionEase>(eng::EaseBackOut::create(a));
         },
         1.0876975f, true},
        {"elastic-out",
         [](eng::ActionInterval* a) {
             return eng::RefPtr<eng::ActionEase>(eng::EaseElasticOut::create(a, 0.3f));
         },
         1.015625f, true},
        {"exponential-in",
         [](eng::ActionInterval* a) {
             return eng::RefPtr<eng::ActionEase>(eng::EaseExponentialIn::create(a));
         },
         0.03125f, false},
        {"exponential-out",
         [](eng::ActionInterval* a) {
             return eng::RefPtr<eng::ActionEase>(eng::EaseExponentialOut::create(a));
         },
         0.96875f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto ease = c.make(eng::MoveBy::create(1, Vec2(1000, 0)));
        // Both ends have to be met: a bare 2^(10(t - 1)) would give about 0.001 at 0, and the node
        // would jump as it starts.
        EXPECT_FLOAT_EQ(ease->ease(0), 0);
        EXPECT_FLOAT_EQ(ease->ease(1), 1);
        EXPECT_NEAR(ease->ease(0.5f), c.mid, 1e-4);
        bool over = false;
        // Samples the inside of the curve at 0.01 to 0.99. The margin above 1 keeps float rounding
        // from counting as overshoot.
        for (int i = 1; i < 100; ++i)
            over = over || ease->ease(float(i) / 100) > 1.0001f;
        EXPECT_EQ(over, c.overshoots);
        auto node = addNode();
        node->runAction(ease);
        step(60);
        // After 60 frames the 1 s move is complete, so even the curves that went past 1 must have
        // come back to the target.
        EXPECT_NEAR(node->getPositionX(), 1000, 1e-2) << "lands on the end value";
    }
}

} // namespace
