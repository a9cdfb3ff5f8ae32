// The frame loop, scene switching and the services the Director owns.
#include "engine/director/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/GLView.h"
#include "engine/director/Scheduler.h"
#include "engine/director/Transition.h"
#include "engine/files/FileUtils.h"
#include "engine/label/GlyphAtlas.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TexturePreloader.h"
#include "engine/scene/Scene.h"
#include "engine/store/UserDefault.h"
#include "engine/touch/EventDispatcher.h"

#include <algorithm>

namespace eng {
namespace {
Director* instance = nullptr;
}

Director* Director::getInstance() {
    if (!instance)
        instance = new Director();
    return instance;
}

Director* Director::peekInstance() {
    return instance;
}

Director::Director()
    : actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()),
      scheduler_(std::make_unique<Scheduler>()), textureCache_(std::make_unique<TextureCache>()),
      glyphAtlas_(std::make_unique<GlyphAtlas>()),
      texturePreloader_(std::make_unique<TexturePreloader>()) {
    texturePreloader_->setOnReady([this] {
        std::function<void()> wake;
        {
            std::lock_guard<std::mutex> lock(workMutex_);
            wake = wake_;
        }
        if (wake)
            wake();
    });
}

Director::~Director() {
    // Its worker reports to this Director; it must be gone before the rest of it.
    texturePreloader_.reset();
}

void Director::destroyInstance() {
    Director* d = instance;
    if (!d)
        return;
    {
        // Everything the scenes release is destroyed at the end of this block, while the
        // services that node destructors talk to still exist.
        ReleasePool::Scope scope;
        RefPtr<Scene> running = std::move(d->runningScene_);
        d->nextScene_ = nullptr;
        if (running) {
            running->onExitTransitionDidStart();
            running->onExit();
            running->cleanup();
        }
        running = nullptr;
        d->eventDispatcher_->removeAllEventListeners();
        d->actionManager_->removeAllActions();
        d->scheduler_->unscheduleAll();
        // What the scenes wrote on their way out is kept, and on the disk once this returns.
        UserDefault::commitAndWait();
        d->hooks_.clear();
        {
            std::lock_guard<std::mutex> lock(d->workMutex_);
            d->work_.clear();
        }
    }
    ReleasePool::drain();
    d->texturePreloader_->cancel();
    d->textureCache_->removeAllTextures();
    d->glyphAtlas_->clear();
    instance = nullptr;
    d->renderer_.reset();
    d->view_ = nullptr;
    delete d;
}

void Director::setOpenGLView(GLView* view) {
    view_ = view;
}

void Director::setRenderer(std::unique_ptr<Renderer> renderer) {
    // Textures belong to the renderer that made them.
    texturePreloader_->cancel();
    textureCache_->removeAllTextures();
    glyphAtlas_->clear();
    renderer_ = std::move(renderer);
    hasDrawn_ = false;
}

Size Director::getWinSize() const {
    return view_ ? view_->getDesignResolutionSize() : Size::ZERO;
}

Size Director::getVisibleSize() const {
    return view_ ? view_->getVisibleSize() : Size::ZERO;
}

Size Director::getWinSizeInPixels() const {
    return view_ ? view_->getFrameSize() : Size::ZERO;
}

Vec2 Director::convertToGL(const Vec2& viewPoint) const {
    return view_ ? view_->convertToGL(viewPoint) : viewPoint;
}

Vec2 Director::convertToUI(const Vec2& designPoint) const {
    return view_ ? view_->convertToView(designPoint) : designPoint;
}

bool Director::isInTransition() const {
    return dynamic_cast<TransitionScene*>(runningScene_.get()) != nullptr;
}

void Director::runWithScene(Scene* scene) {
    replaceScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (scene)
        nextScene_ = scene;
}

void Director::performOnMainThread(std::function<void()> work) {
    std::function<void()> wake;
    {
        std::lock_guard<std::mutex> lock(workMutex_);
        work_.push_back(std::move(work));
        wake = wake_;
    }
    if (wake)
        wake();
}

void Director::setWakeHandler(std::function<void()> handler) {
    std::lock_guard<std::mutex> lock(workMutex_);
    wake_ = std::move(handler);
}

void Director::preloadPictures(const std::vector<std::string>& names) {
    if (!renderer_)
        return;
    std::vector<std::string> paths;
    FileUtils* files = FileUtils::getInstance();
    for (const std::string& name : names) {
        std::string path = files->fullPathForFilename(name);
        if (!path.empty() && !textureCache_->getTextureForKey(path))
            paths.push_back(std::move(path));
    }
    texturePreloader_->preload(paths, renderer_->getImageDecoder(),
                               renderer_->getDecoderThreadCleanup());
}

bool Director::isIdle() {
    {
        std::lock_guard<std::mutex> lock(workMutex_);
        if (!work_.empty())
            return false;
    }
    if (!animating_)
        return true;
    return !texturePreloader_->isBusy() && !nextScene_ && !isInTransition() &&
           !actionManager_->hasRunningActions() && !scheduler_->hasRunningUpdates();
}

int Director::addEndOfFrameHook(std::function<void()> hook) {
    int id = nextHookId_++;
    hooks_.push_back({id, std::move(hook)});
    return id;
}

void Director::removeEndOfFrameHook(int id) {
    hooks_.erase(
        std::remove_if(hooks_.begin(), hooks_.end(), [id](const Hook& h) { return h.id == id; }),
        hooks_.end());
}

void Director::runEndOfFrameHooks() {
    std::vector<Hook> hooks = hooks_; // a hook may remove itself
    for (auto& h : hooks) {
        if (h.fn)
            h.fn();
    }
    // Settings written during a frame are committed at its end, in one snapshot, so a burst of
    // writes (a clear saves the board once per removed cell) costs one file replacement; the
    // store's writer thread takes it to the disk, so the frame never waits on a sync. After the
    // hooks, so that what they write out (a recording of the input) goes before the snapshot
    // it led to.
    UserDefault::commitPending();
}

void Director::tick(float dt) {
    ReleasePool::Scope frame;
    // Judged before anything of the frame runs: afterwards the work is gone and the actions
    // have stepped.
    const bool unchanged = nothingChangedOutside_ && hasDrawn_ && isIdle() &&
                           !(renderer_ && renderer_->isRedrawNeeded());
    nothingChangedOutside_ = false;
    std::vector<std::function<void()>> work;
    {
        std::lock_guard<std::mutex> lock(workMutex_);
        work.swap(work_);
    }
    for (auto& w : work)
        w();
    if (renderer_)
        texturePreloader_->finishReady(*renderer_, *textureCache_);

    if (animating_) {
        if (nextScene_)
            switchToNextScene();
        deltaTime_ = dt;
        actionManager_->update(dt);
        scheduler_->update(dt);
        if (unchanged) {
            ++undrawnFrames_;
        } else {
            drawScene();
        }
        ++totalFrames_;
    }
    // A sound that has ended lets the device rest.
    if (AudioEngine* audio = AudioEngine::peekInstance())
        audio->update();
    runEndOfFrameHooks();
}

void Director::switchToNextScene() {
    RefPtr<Scene> next = std::move(nextScene_);
    RefPtr<Scene> old = runningScene_;
    auto* oldTransition = dynamic_cast<TransitionScene*>(old.get());
    auto* newTransition = dynamic_cast<TransitionScene*>(next.get());
    if (old == next)
        return;

    // A transition hands over a scene that has been running since the transition began.
    bool handOver = oldTransition && oldTransition->inScene_ == next;
    if (oldTransition) {
        // Finished means the incoming scene got the screen; a fade that ran to its end but is
        // replaced by another scene must still take its incoming scene off the stage.
        oldTransition->finished_ = handOver;
        oldTransition->onExitTransitionDidStart();
        oldTransition->onExit();
        oldTransition->cleanup();
    } else if (old && !newTransition) {
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
    }
    if (newTransition)
        newTransition->outScene_ = oldTransition ? nullptr : old;

    runningScene_ = next;
    if (handOver) {
        next->onEnterTransitionDidFinish();
        return;
    }
    next->onEnter();
    if (!newTransition)
        next->onEnterTransitionDidFinish();
}

void Director::drawScene() {
    if (!renderer_)
        return;
    if (view_)
        renderer_->setViewTransform(
            {view_->getScaleX(), view_->getScaleY(), view_->getDesignResolutionSize().height});
    glyphAtlas_->trimIfFull();
    renderer_->beginFrame(clearColor_);
    if (runningScene_)
        runningScene_->visit(*renderer_, AffineTransform::IDENTITY);
    renderer_->endFrame();
    hasDrawn_ = true;
}

} // namespace eng
