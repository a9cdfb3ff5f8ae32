// The Director: owns the view, the renderer, the running scene and the frame loop.
#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

class ActionManager;
class EventDispatcher;
class GlyphAtlas;
class GLView;
class Renderer;
class Scene;
class Scheduler;
class TextureCache;
class TexturePreloader;

class Director {
public:
    static Director* getInstance();
    // The instance if one exists; never creates one (destructors use it).
    static Director* peekInstance();
    // Ends the running scenes and destroys the Director with everything it owns; the next
    // getInstance() starts from scratch. Tests call it between cases.
    static void destroyInstance();

    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return view_.get(); }
    // The backend every node draws through; none means nothing is drawn.
    void setRenderer(std::unique_ptr<Renderer> renderer);
    Renderer* getRenderer() const { return renderer_.get(); }

    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }

    // Design units.
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
    Size getWinSizeInPixels() const;
    // View pixels (y down) to design units (y up), and back.
    Vec2 convertToGL(const Vec2& viewPoint) const;
    Vec2 convertToUI(const Vec2& designPoint) const;

    // The scene being shown; while a transition runs, the transition.
    Scene* getRunningScene() const { return runningScene_.get(); }
    bool isInTransition() const;
    // Both take effect at the start of the next frame.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    // Whether a scene switch waits for the start of the next frame.
    bool isSceneSwitchPending() const { return nextScene_ != nullptr; }

    // Stopped: tick() does no updates and no drawing (main-thread work still runs).
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    // One frame: main-thread work, the pending scene switch, actions, updates, drawing,
    // end-of-frame hooks; objects released during the frame are destroyed at its end.
    void tick(float dt);
    // Draws the running scene as it stands, with no update (benchmarks time the drawing alone).
    void drawScene();
    // Work posted from any thread, run on the main thread at the start of the next frame.
    void performOnMainThread(std::function<void()> work);
    // Whether a frame now would change nothing: no action or update would step, no scene
    // switch or transition is under way and no work is waiting. A frame loop may then sleep
    // until input arrives (or until the wake handler is called).
    bool isIdle();
    // The host's word that since the last frame nothing from outside the frame (input, a
    // script, a call of the host's) has reached the scene. The next tick then leaves the
    // drawing out unless something of its own would change the picture (work, a finished
    // picture, a scene switch, an action, an update) or the renderer wants the frame again:
    // a loop that wakes at rest to look at the clock does not rebuild an unchanged frame.
    void vouchNothingChangedOutside() { nothingChangedOutside_ = true; }
    // Frames whose drawing was left out that way.
    unsigned long long getUndrawnFrames() const { return undrawnFrames_; }
    // Called, from whichever thread posts it, when work is posted: wakes a sleeping frame loop.
    void setWakeHandler(std::function<void()> handler);
    // Called at the end of every frame (also while stopped), in the order added; the store's
    // commit follows them.
    int addEndOfFrameHook(std::function<void()> hook);
    void removeEndOfFrameHook(int id);
    // Runs the end-of-frame hooks now, then hands the store's changes to its writer (going to
    // the background, exit).
    void runEndOfFrameHooks();

    unsigned long long getTotalFrames() const { return totalFrames_; }
    float getDeltaTime() const { return deltaTime_; }

    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }
    Scheduler* getScheduler() const { return scheduler_.get(); }
    TextureCache* getTextureCache() const { return textureCache_.get(); }
    // Pictures (names go through the search paths) decoded on a worker thread now and made
    // textures at the start of coming frames, so that the scenes that show them later find
    // them loaded. A picture used before it is ready is loaded then, as without this.
    void preloadPictures(const std::vector<std::string>& names);
    TexturePreloader* getTexturePreloader() const { return texturePreloader_.get(); }
    // The glyph pictures every TTF label draws from; they belong to the current renderer.
    GlyphAtlas* getGlyphAtlas() const { return glyphAtlas_.get(); }

    // Clears the colour a frame starts from.
    void setClearColor(const Color4B& color) { clearColor_ = color; }

private:
    Director();
    ~Director();
    void switchToNextScene();

    RefPtr<GLView> view_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<TextureCache> textureCache_;
    std::unique_ptr<GlyphAtlas> glyphAtlas_;
    std::unique_ptr<TexturePreloader> texturePreloader_;
    RefPtr<Scene> runningScene_;
    RefPtr<Scene> nextScene_;
    double animationInterval_ = 1.0 / 60;
    bool animating_ = true;
    unsigned long long totalFrames_ = 0;
    unsigned long long undrawnFrames_ = 0;
    bool nothingChangedOutside_ = false;
    bool hasDrawn_ = false;
    float deltaTime_ = 0;
    Color4B clearColor_ = Color4B::BLACK;

    std::mutex workMutex_;
    std::vector<std::function<void()>> work_;
    std::function<void()> wake_;
    struct Hook {
        int id;
        std::function<void()> fn;
    };
    std::vector<Hook> hooks_;
    int nextHookId_ = 1;
};

} // namespace eng
