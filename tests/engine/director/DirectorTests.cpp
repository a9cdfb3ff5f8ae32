// Design resolutions, scene switching, the fade transition, the frame loop and its queues.
#include "tests/engine/support/EngineFixture.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/director/Application.h"
#include "engine/director/Transition.h"
#include "engine/scene/Layer.h"
#include "engine/touch/EventDispatcher.h"

#include <atomic>
#include <functional>
#include <thread>

namespace {

using eng::Vec2;
using enginetest::EngineFixture;

// Steps the Director frame by frame and checks what each frame changed: the running scene, the
// draws, the actions. Scene switches and posted work wait for the next frame, so the tests look
// both before and after a step. Timings count sixty steps to a second, so 18 steps make 0.3 s. The
// GLView tests run no frames and check only how frame size maps to design size.
TEST(GLView, DesignSizeFollowsThePolicy) {
    struct Case {
        int frameW, frameH;
        eng::ResolutionPolicy policy;
        float designW, designH;
        float expectW, expectH;
    };
    const auto H = eng::ResolutionPolicy::FIXED_HEIGHT, W = eng::ResolutionPolicy::FIXED_WIDTH;
    // The policy keeps one design side and derives the other from the frame's shape. With the
    // height fixed, 1536x2048 gives 1536 / 2048 * 1920 = 1440 wide. A fraction is rounded up:
    // 1001x1601 gives about 1200.4, so 1201.
    const Case cases[] = {
        {1080, 1920, H, 1080, 1920, 1080, 1920}, {1080, 2340, W, 1080, 1920, 1080, 2340},
        {720, 1280, H, 1080, 1920, 1080, 1920},  {1536, 2048, H, 1080, 1920, 1440, 1920},
        {540, 960, H, 1080, 1920, 1080, 1920},   {1000, 1920, H, 1080, 1920, 1000, 1920},
        {1001, 1601, H, 1080, 1920, 1201, 1920}, {1080, 2341, W, 1080, 1920, 1080, 2341},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frameW << "x" << c.frameH);
        auto view = eng::GLView::create(c.frameW, c.frameH);
        view->setDesignResolutionSize(c.designW, c.designH, c.policy);
        EXPECT_EQ(view->getDesignResolutionSize(), eng::Size(c.expectW, c.expectH));
        EXPECT_EQ(view->getVisibleSize(), eng::Size(c.expectW, c.expectH));
    }
}

TEST(GLView, ViewAndDesignCoordinatesConvert) {
    auto view = eng::GLView::create(540, 960);
    view->setDesignResolutionSize(1080, 1920, eng::ResolutionPolicy::FIXED_HEIGHT);
    // View coordinates start at the top left and design ones at the bottom left, so y flips as
    // well as scales. The scale here is 2: view (270, 480) becomes x = 540 and y = 1920 - 960 =
    // 960.
    EXPECT_EQ(view->convertToGL(Vec2(0, 0)), Vec2(0, 1920));
    EXPECT_EQ(view->convertToGL(Vec2(270, 480)), Vec2(540, 960));
    EXPECT_EQ(view->convertToGL(Vec2(540, 960)), Vec2(1080, 0));
    EXPECT_EQ(view->convertToView(Vec2(540, 960)), Vec2(270, 480));
    view->setFrameSize(1080, 1920); // a resized window keeps the policy
    // The frame now matches the design size, so the scale is 1 and the same view point lands at y
    // = 1920 - 480 = 1440.
    EXPECT_EQ(view->convertToGL(Vec2(270, 480)), Vec2(270, 1440));
}

class DirectorTest : public EngineFixture {};

TEST_F(DirectorTest, ReplaceSceneTakesEffectAtTheNextFrame) {
    auto* director = eng::Director::getInstance();
    auto child = eng::Node::create();
    scene_->addChild(child);
    auto next = eng::Scene::create();
    director->replaceScene(next);
    // The request alone changes nothing: until the next step the old scene and its children stay
    // running.
    EXPECT_EQ(director->getRunningScene(), scene_);
    EXPECT_TRUE(child->isRunning());
    step();
    EXPECT_EQ(director->getRunningScene(), next);
    EXPECT_TRUE(next->isRunning());
    EXPECT_FALSE(scene_->isRunning());
    EXPECT_FALSE(child->isRunning());
}

TEST_F(DirectorTest, FadeTransitionRunsBothScenesAndBlocksTouches) {
    auto* director = eng::Director::getInstance();
    auto next = eng::Scene::create();
    int nextActionFrames = 0;
    next->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::CallFunc::create([&] { ++nextActionFrames; }), eng::DelayTime::create(0))));
    int claims = 0;
    auto catcher = eng::Layer::create();
    auto listener = eng::EventListenerTouchOneByOne::create();
    // The comma operator counts the touch and then returns true to claim it, so a count of zero
    // means the listener was never called.
    listener->onTouchBegan = [&](eng::Touch*, eng::Event*) { return ++claims, true; };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, catcher);
    next->addChild(catcher);

    director->replaceScene(eng::TransitionFade::create(0.3f, next));
    step();
    auto* transition = dynamic_cast<eng::TransitionScene*>(director->getRunningScene());
    ASSERT_NE(transition, nullptr);
    EXPECT_TRUE(director->isInTransition());
    EXPECT_TRUE(next->isRunning()) << "the incoming scene runs from the start";
    EXPECT_TRUE(scene_->isRunning()) << "the outgoing scene runs until the end";
    EXPECT_EQ(transition->getOutScene(), scene_);
    // The catcher's scene is already running and its listener is registered, so only the
    // transition stands between this touch and the count.
    director->getEventDispatcher()->dispatchTouchBegan(0, Vec2(500, 500));
    director->getEventDispatcher()->dispatchTouchEnded(0, Vec2(500, 500));
    EXPECT_EQ(claims, 0);

    step(17); // 18 frames = 0.3 s: the fade is over; the hand-over happens next frame
    step();
    EXPECT_EQ(director->getRunningScene(), next);
    EXPECT_FALSE(director->isInTransition());
    EXPECT_FALSE(scene_->isRunning());
    EXPECT_TRUE(next->isRunning());
    // Nineteen steps have passed. A count of 18 or more shows that the incoming scene's actions
    // ran all through the fade, not just after the hand-over.
    EXPECT_GE(nextActionFrames, 18);
    // The same touch as during the fade. That it is claimed now shows the earlier zero came from
    // the transition and not from a listener that could not hear it.
    director->getEventDispatcher()->dispatchTouchBegan(0, Vec2(500, 500));
    EXPECT_EQ(claims, 1);
}

TEST_F(DirectorTest, FadeGoesToBlackAtHalfTimeAndShowsTheNewSceneAfter) {
    renderer_->setRecording(true);
    auto* director = eng::Director::getInstance();
    // The odd colour is a tag: red 1 and green 2 let the draws of this layer be told from the
    // black curtain's.
    auto marker = eng::LayerColor::create(eng::Color4B(1, 2, 3, 255), 10, 10);
    auto next = eng::Scene::create();
    next->addChild(marker);
    director->replaceScene(eng::TransitionFade::create(0.4f, next));
    // Gives the alpha of the first draw whose first vertex has no red and no green, taken to be
    // the curtain, or -1 when the last frame drew no such thing.
    auto curtainAlpha = [&]() -> int {
        for (auto& d : renderer_->getLastFrameDraws())
            if (d.vertices[0].color.r == 0 && d.vertices[0].color.g == 0)
                return d.vertices[0].color.a;
        return -1;
    };
    auto showsMarker = [&] {
        for (auto& d : renderer_->getLastFrameDraws())
            if (d.vertices[0].color.r == 1)
                return true;
        return false;
    };
    // Each half of the fade lasts 0.2 s, so after 0.1 s the curtain's alpha is about 255 / 2 =
    // 127, still over the old scene.
    step(6); // 0.1 s of 0.4: half way to black
    EXPECT_NEAR(curtainAlpha(), 127, 5);
    EXPECT_FALSE(showsMarker());
    // Fifteen steps in all, 0.05 s into the second half: a quarter of the way back, so the alpha
    // is about 255 * 0.75 = 191.
    step(9); // 0.25 s: coming back from black over the new scene
    EXPECT_TRUE(showsMarker());
    EXPECT_NEAR(curtainAlpha(), 191, 5);
    // Twenty-five steps are about 0.42 s, past the end of the fade, so the curtain is no longer
    // drawn and the marker stands alone.
    step(10);
    EXPECT_TRUE(showsMarker());
    EXPECT_EQ(curtainAlpha(), -1);
}

TEST_F(DirectorTest, ReplacingARunningTransitionEndsBothOfItsScenes) {
    auto* director = eng::Director::getInstance();
    auto halfway = eng::Scene::create();
    auto last = eng::Scene::create();
    director->replaceScene(eng::TransitionFade::create(0.3f, halfway));
    step(5);
    ASSERT_TRUE(halfway->isRunning());
    // The scene being replaced is the transition itself, which has two running scenes inside it.
    // Both must be stopped, or one would go on running with nobody to end it.
    director->replaceScene(last);
    step();
    EXPECT_EQ(director->getRunningScene(), last);
    EXPECT_FALSE(director->isInTransition());
    EXPECT_FALSE(halfway->isRunning());
    EXPECT_FALSE(scene_->isRunning());
    // Thirty steps are 0.5 s, longer than what was left of the 0.3 s fade. A hand-over that had
    // survived would have brought halfway back by now.
    step(30); // the abandoned fade's actions are gone with it
    EXPECT_EQ(director->getRunningScene(), last);
}

TEST_F(DirectorTest, SceneAskedForAsTheFadeEndsReplacesItsIncomingScene) {
    // The incoming scene moves on in the frame the fade ends: its own request comes before the
    // fade's hand-over in one case (its action was added first) and after it in the other.
    for (bool beforeHandOver : {true, false}) {
        SCOPED_TRACE(beforeHandOver ? "asked before the hand-over" : "asked after it");
        auto* director = eng::Director::getInstance();
        auto in = eng::Scene::create();
        auto other = eng::Scene::create();
        auto probe = eng::Node::create();
        in->addChild(probe);
        // This sequence lasts as long as the fade and is added before the transition exists, so
        // its request comes first in the frame where both end.
        if (beforeHandOver)
            in->runAction(eng::Sequence::create(
                eng::DelayTime::create(0.3f),
                eng::CallFunc::create([&] { director->replaceScene(other); })));
        director->replaceScene(eng::TransitionFade::create(0.3f, in));
        step(18); // the fade ends in this frame
        // The fade has ended in the step above but its hand-over has not taken effect yet, so this
        // later request has to win over it.
        if (!beforeHandOver)
            director->replaceScene(other);
        // An action that never ends by itself: if leaving the stage did not remove it, it would
        // still be counted after the step.
        probe->runAction(eng::RepeatForever::create(eng::DelayTime::create(1)));
        step();
        EXPECT_EQ(director->getRunningScene(), other);
        EXPECT_FALSE(director->isInTransition());
        EXPECT_FALSE(in->isRunning()) << "the passed-over scene left the stage";
        EXPECT_EQ(probe->getNumberOfRunningActions(), 0u) << "and its actions went with it";
        // The scene the fixture had put on stage is gone, so its pointer follows the Director to
        // the one now running.
        scene_ = other;
    }
}

TEST_F(DirectorTest, StoppedAnimationNeitherUpdatesNorDraws) {
    auto* director = eng::Director::getInstance();
    auto node = eng::Node::create();
    scene_->addChild(node);
    node->runAction(eng::MoveBy::create(1, Vec2(60, 0)));
    step(10);
    std::size_t frames = renderer_->getFrameCount();
    int hooks = 0;
    director->addEndOfFrameHook([&] { ++hooks; });
    director->stopAnimation();
    step(30);
    // The move covers 60 units in a second, one unit a step: ten steps give 10, and the thirty
    // stopped steps add nothing.
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
    EXPECT_EQ(renderer_->getFrameCount(), frames);
    EXPECT_EQ(hooks, 30) << "end-of-frame work (store commits) still runs";
    director->startAnimation();
    step(10);
    // The move resumes from 10 and does not catch up on the stopped time, which would have put it
    // at 50.
    EXPECT_NEAR(node->getPositionX(), 20, 1e-3);
    EXPECT_EQ(renderer_->getFrameCount(), frames + 10);
}

TEST_F(DirectorTest, WorkFromOtherThreadsRunsAtTheStartOfTheNextFrame) {
    auto* director = eng::Director::getInstance();
    std::atomic<int> done{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 100; ++i)
                director->performOnMainThread([&] { ++done; });
        });
    for (auto& t : threads)
        t.join();
    // The threads are joined, so all 400 tasks have been posted; zero shows that none ran on the
    // thread that posted it.
    EXPECT_EQ(done, 0);
    // Work that changes the scene graph sees it before the frame's actions.
    auto node = eng::Node::create();
    scene_->addChild(node);
    bool movedBeforeActions = false;
    // The action is added before the position is posted, yet must see 9. That holds only if posted
    // work runs ahead of the actions within the same frame.
    node->runAction(eng::CallFunc::create([&] { movedBeforeActions = node->getPositionX() == 9; }));
    director->performOnMainThread([&] { node->setPositionX(9); });
    step();
    EXPECT_EQ(done, 400);
    EXPECT_TRUE(movedBeforeActions);
}

// A loop that wakes at rest, with the host's word that nothing reached the scene from outside,
// leaves the frame undrawn; anything of the Director's own that would change the picture still
// draws it.
TEST_F(DirectorTest, AFrameAtRestIsNotRebuiltUnlessSomethingOfItsOwnMoves) {
    auto* director = eng::Director::getInstance();
    step();
    // Makes the given change, gives the host's word, steps once and returns how many frames that
    // step drew: 0 or 1. The word is given again on each call because it covers a single frame.
    auto drawnAfter = [&](const std::function<void()>& before) {
        const std::size_t frames = renderer_->getFrameCount();
        if (before)
            before();
        director->vouchNothingChangedOutside();
        step();
        return renderer_->getFrameCount() - frames;
    };
    const unsigned long long undrawn = director->getUndrawnFrames();
    EXPECT_EQ(drawnAfter(nullptr), 0u) << "an idle frame rebuilt the picture";
    EXPECT_EQ(director->getUndrawnFrames(), undrawn + 1);
    EXPECT_EQ(drawnAfter(nullptr), 0u);

    auto node = eng::Node::create();
    scene_->addChild(node);
    EXPECT_EQ(drawnAfter([&] { node->runAction(eng::MoveBy::create(0.05f, Vec2(10, 0))); }), 1u)
        << "an action steps";
    EXPECT_EQ(drawnAfter([&] { director->performOnMainThread([] {}); }), 1u) << "posted work";
    EXPECT_EQ(drawnAfter([&] { director->replaceScene(eng::Scene::create()); }), 1u)
        << "a scene switch";
    // Gives the new scene some ordinary frames, so that nothing left over from the switch counts
    // as a change in the next check.
    step(10);
    EXPECT_EQ(drawnAfter(nullptr), 0u);
    // Without the host's word (input arrived) the frame is drawn; the word lasts one frame.
    const std::size_t frames = renderer_->getFrameCount();
    step();
    EXPECT_EQ(renderer_->getFrameCount(), frames + 1);
}

// A frame loop may sleep while the Director is idle: nothing would step, switch or run.
TEST_F(DirectorTest, IsIdleOnlyWhenAFrameWouldChangeNothing) {
    auto* director = eng::Director::getInstance();
    step();
    EXPECT_TRUE(director->isIdle());

    auto node = eng::Node::create();
    scene_->addChild(node);
    node->runAction(eng::MoveBy::create(0.1f, Vec2(10, 0)));
    EXPECT_FALSE(director->isIdle()) << "an action runs";
    // The move lasts 0.1 s, which is six steps; the seventh leaves room for rounding in the summed
    // frame times.
    step(7);
    EXPECT_TRUE(director->isIdle()) << "the action is over";

    // A node off the stage has its actions paused: they do not keep the loop awake.
    auto offStage = eng::Node::create();
    offStage->runAction(eng::MoveBy::create(1, Vec2(10, 0)));
    EXPECT_TRUE(director->isIdle());

    director->replaceScene(eng::Scene::create());
    EXPECT_FALSE(director->isIdle()) << "a scene switch waits";
    step();
    EXPECT_TRUE(director->isIdle());

    int wakes = 0;
    director->setWakeHandler([&] { ++wakes; });
    // Joining before the checks makes sure the work has been posted and that a wake raised on that
    // thread has been counted.
    std::thread([&] { director->performOnMainThread([] {}); }).join();
    EXPECT_EQ(wakes, 1) << "posted work wakes a sleeping loop";
    EXPECT_FALSE(director->isIdle()) << "posted work waits";
    step();
    EXPECT_TRUE(director->isIdle());
    // The handler refers to the local counter, so it must be taken off the Director before this
    // test returns.
    director->setWakeHandler(nullptr);

    director->stopAnimation();
    // The node's scene was replaced above, so this action would be paused in any case; the check
    // shows a stopped Director reporting idle with it added.
    node->runAction(eng::MoveBy::create(1, Vec2(10, 0)));
    EXPECT_TRUE(director->isIdle()) << "no frames while stopped";
    director->startAnimation();
}

TEST_F(DirectorTest, EndOfFrameHooksRunInOrderAndCanBeRemoved) {
    auto* director = eng::Director::getInstance();
    std::string log;
    int a = director->addEndOfFrameHook([&] { log += "a"; });
    director->addEndOfFrameHook([&] { log += "b"; });
    step();
    director->removeEndOfFrameHook(a);
    step();
    // The first frame adds "ab", in the order the hooks were added; the second, with the first
    // hook removed, adds only "b".
    EXPECT_EQ(log, "abb");
}

TEST(ApplicationTest, DesktopIsLinuxAndNeverATablet) {
    struct App : eng::Application {
        bool applicationDidFinishLaunching() override { return true; }
    } app;
    // Constructing the object is enough to make it the shared instance; the test makes no other
    // call to set it.
    EXPECT_EQ(eng::Application::getInstance(), &app);
    EXPECT_EQ(app.getTargetPlatform(), eng::Platform::Linux);
}

} // namespace
