// Scene transitions and the fade through a colour.
#include "engine/director/Transition.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"

namespace eng {

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    if (!scene || !Scene::init())
        return false;
    duration_ = duration;
    inScene_ = scene;
    return true;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    // The incoming scene runs (actions, enter callbacks) from the start of the transition.
    if (inScene_ && !inScene_->isRunning())
        inScene_->onEnter();
}

void TransitionScene::onExit() {
    Scene::onExit();
    if (outScene_ && outScene_->isRunning()) {
        outScene_->onExitTransitionDidStart();
        outScene_->onExit();
        outScene_->cleanup();
    }
    outScene_ = nullptr;
    // Replaced before it finished: the incoming scene never got the screen.
    if (!finished_ && inScene_ && inScene_->isRunning()) {
        inScene_->onExit();
        inScene_->cleanup();
    }
}

void TransitionScene::cleanup() {
    Scene::cleanup();
}

void TransitionScene::finish() {
    if (finished_)
        return;
    finished_ = true;
    showingInScene_ = true;
    // A switch the game asked for in this frame (the incoming scene moving on at once) wins
    // over the hand-over; replacing it would drop the game's request.
    Director* director = Director::getInstance();
    if (!director->isSceneSwitchPending())
        director->replaceScene(inScene_);
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    Scene* shown = showingInScene_ ? inScene_.get() : outScene_.get();
    if (shown)
        shown->visit(renderer, parentToWorld);
    Scene::visit(renderer, parentToWorld);
}

RefPtr<TransitionFade> TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    auto t = makeRef<TransitionFade>();
    if (!t->initWithDuration(duration, scene, color))
        return nullptr;
    return t;
}

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& color) {
    if (!TransitionScene::initWithDuration(duration, scene))
        return false;
    color_ = color;
    return true;
}

void TransitionFade::onEnter() {
    TransitionScene::onEnter();
    curtain_ = LayerColor::create(Color4B(color_, 0));
    curtain_->setIgnoreAnchorPointForPosition(true);
    addChild(curtain_, 1000);
    float half = getDuration() / 2;
    curtain_->runAction(
        Sequence::create(FadeIn::create(half), CallFunc::create([this] { showingInScene_ = true; }),
                         FadeOut::create(half), CallFunc::create([this] { finish(); })));
}

void TransitionFade::onExit() {
    TransitionScene::onExit();
    if (curtain_) {
        curtain_->removeFromParent();
        curtain_ = nullptr;
    }
}

} // namespace eng
