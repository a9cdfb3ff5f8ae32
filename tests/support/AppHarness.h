// Runs a real application headless for tests: a chosen frame size, a temporary data folder,
// frames of 1/60 s, touches in design coordinates through the real dispatcher, lookups by tag.
#pragma once

#include "engine/backends/headless/HeadlessRenderer.h"
#include "engine/director/Application.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Scene;
}

namespace testsupport {

class AppHarness;

// Extension points for the fakes of other services (store folder, recording audio, scripted
// host methods). Hooks added here run for every harness created afterwards.
struct HarnessHooks {
    // After the director, view and renderer exist, before applicationDidFinishLaunching.
    static void addSetup(std::function<void(AppHarness&)> hook);
    // Before the director is torn down.
    static void addTeardown(std::function<void(AppHarness&)> hook);
    static void clear();
};

struct HarnessOptions {
    int frameWidth = 1080;
    int frameHeight = 1920;
    // Empty: a fresh temporary folder, removed when the harness goes. Given: used and kept
    // (a relaunch on the same data).
    std::string dataDir;
    // Run applicationDidFinishLaunching at once (otherwise call launch()).
    bool launch = true;
    // Extra setup for this harness only, after the global hooks.
    std::vector<std::function<void(AppHarness&)>> setup;
};

class AppHarness {
public:
    static constexpr float FRAME = 1.0f / 60;

    // Takes ownership of the application and starts it.
    AppHarness(std::unique_ptr<eng::Application> app, HarnessOptions options = {});
    template <class App, class... Args>
    static std::unique_ptr<AppHarness> start(HarnessOptions options = {}, Args&&... args) {
        return std::make_unique<AppHarness>(std::make_unique<App>(std::forward<Args>(args)...),
                                            std::move(options));
    }
    // Tears the director down; removes the data folder unless it was given.
    ~AppHarness();
    AppHarness(const AppHarness&) = delete;
    AppHarness& operator=(const AppHarness&) = delete;

    bool launch();
    eng::Application& app() { return *app_; }
    const std::string& dataDir() const { return dataDir_; }
    eng::headless::HeadlessRenderer& renderer() { return *renderer_; }

    // Time.
    void step(int frames = 1);
    // Enough whole frames to cover the seconds (at least one for a positive time).
    void advance(double seconds);
    unsigned long long frameCount() const;

    // Touches in design coordinates, converted to view pixels and dispatched as a host would.
    void touchDown(const eng::Vec2& at, int id = 0);
    void touchMove(const eng::Vec2& to, int id = 0);
    void touchUp(const eng::Vec2& at, int id = 0);
    void touchCancel(const eng::Vec2& at, int id = 0);
    // Down, a frame, up, a frame.
    void tap(const eng::Vec2& at, int id = 0);
    // Down at `from`, `steps` moves with a frame after each, up at `to`, a frame.
    void drag(const eng::Vec2& from, const eng::Vec2& to, int steps = 10, int id = 0);

    // Sees every touch the harness sends, with the frame it is sent before (to record a run
    // as an input script). Kinds: 'd'own, 'm'ove, 'u'p, 'c'ancel.
    using TouchRecorder = std::function<void(char kind, const eng::Vec2& at)>;
    void setTouchRecorder(TouchRecorder recorder) { recorder_ = std::move(recorder); }

    // Lifecycle as the host drives it.
    void enterBackground();
    void enterForeground();

    // The running scene (under a finished transition: the scene itself).
    eng::Scene* scene() const;
    // Follows child tags from the running scene, or from `root`; none when a step is missing.
    eng::Node* find(std::initializer_list<int> tags) const;
    static eng::Node* find(eng::Node* root, std::initializer_list<int> tags);
    template <class T> T* find(std::initializer_list<int> tags) const {
        return dynamic_cast<T*>(find(tags));
    }
    // The world position of a node's anchor point (where a finger should go to hit it).
    static eng::Vec2 worldCenter(const eng::Node* node);

private:
    std::unique_ptr<eng::Application> app_;
    eng::headless::HeadlessRenderer* renderer_ = nullptr;
    std::string dataDir_;
    bool ownsDataDir_ = false;
    bool launched_ = false;
    TouchRecorder recorder_;
};

// A temporary folder removed with its contents when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    // The path of a file in the folder.
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    // Writes a file (making its folders) and returns its path.
    std::string write(const std::string& name, const std::string& contents) const;
    // Releases the folder so it is not removed.
    std::string keep();

private:
    std::string path_;
};

// The whole file, "" when it cannot be read.
std::string readFile(const std::string& path);

// Writes a minimal PNG of the given size (the header is what the headless backend reads).
void writeTestPng(const std::string& path, int width, int height);

} // namespace testsupport
