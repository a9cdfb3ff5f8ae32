// The headless application harness.
#include "tests/support/AppHarness.h"

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/director/Transition.h"
#include "engine/scene/Scene.h"
#include "engine/touch/EventDispatcher.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <zlib.h>

namespace testsupport {
namespace {

// A function-local static is built on first use, so hooks can be registered even from other static
// initialisers. The list outlives each harness: a hook runs for every later one until
// HarnessHooks::clear().
std::vector<std::function<void(AppHarness&)>>& setupHooks() {
    static std::vector<std::function<void(AppHarness&)>> hooks;
    return hooks;
}
std::vector<std::function<void(AppHarness&)>>& teardownHooks() {
    static std::vector<std::function<void(AppHarness&)>> hooks;
    return hooks;
}

// Looked up on each call because the harness destroys the Director at its start and end; a kept
// reference would dangle.
eng::EventDispatcher& dispatcher() {
    return *eng::Director::getInstance()->getEventDispatcher();
}
eng::Vec2 toView(const eng::Vec2& design) {
    return eng::Director::getInstance()->convertToUI(design);
}

} // namespace

void HarnessHooks::addSetup(std::function<void(AppHarness&)> hook) {
    setupHooks().push_back(std::move(hook));
}
void HarnessHooks::addTeardown(std::function<void(AppHarness&)> hook) {
    teardownHooks().push_back(std::move(hook));
}
void HarnessHooks::clear() {
    setupHooks().clear();
    teardownHooks().clear();
}

TempDir::TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tilmoran-test-XXXXXX").string();
    // mkdtemp fills in the X's within the buffer itself, so path_ takes the pattern only after
    // success.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TempDir::~TempDir() {
    // An empty path means keep() handed the folder on. The error_code overload keeps a failed
    // removal from throwing out of the destructor.
    if (!path_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
}

std::string TempDir::write(const std::string& name, const std::string& contents) const {
    const std::filesystem::path full = std::filesystem::path(path_) / name;
    std::filesystem::create_directories(full.parent_path());
    // The temporary stream closes at the end of the statement, so the contents are flushed before
    // the path is returned.
    std::ofstream(full, std::ios::binary) << contents;
    return full.string();
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string TempDir::keep() {
    return std::exchange(path_, std::string());
}

AppHarness::AppHarness(std::unique_ptr<eng::Application> app, HarnessOptions options)
    : app_(std::move(app)) {
    if (options.dataDir.empty()) {
        TempDir dir;
        // keep() stops the TempDir from deleting the folder at the end of this block; the harness
        // removes it instead. A folder given by the caller is never removed, which lets a later
        // harness start on the same data.
        dataDir_ = dir.keep();
        ownsDataDir_ = true;
    } else {
        dataDir_ = options.dataDir;
        std::filesystem::create_directories(dataDir_);
    }
    eng::Director::destroyInstance();
    app_->initGLContextAttrs();
    renderer_ = eng::headless::installHeadlessBackend(options.frameWidth, options.frameHeight);
    // Shared hooks run before this harness's own, and both before launch, so they can prepare what
    // the application finds at startup.
    for (auto& hook : setupHooks())
        hook(*this);
    for (auto& hook : options.setup)
        hook(*this);
    if (options.launch)
        launch();
}

AppHarness::~AppHarness() {
    for (auto& hook : teardownHooks())
        hook(*this);
    // Work waiting for the end of a frame still gets done here, while the Director and the
    // application exist. The data folder goes last, after everything that might write to it.
    eng::Director::getInstance()->runEndOfFrameHooks();
    eng::Director::destroyInstance();
    app_.reset();
    if (ownsDataDir_) {
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
}

bool AppHarness::launch() {
    if (launched_)
        return true;
    // Set before the call, so the application's launch code runs at most once per harness.
    launched_ = true;
    return app_->applicationDidFinishLaunching();
}

void AppHarness::step(int frames) {
    // Each tick gets the same fixed time step, so simulated time doesn't depend on the real clock.
    for (int i = 0; i < frames; ++i)
        eng::Director::getInstance()->tick(FRAME);
}

void AppHarness::advance(double seconds) {
    if (seconds <= 0)
        return;
    // Rounds up to whole frames: 0.51 s is 30.6 frames and runs 31. The small subtraction keeps
    // floating-point excess from adding a frame, so 0.5 s stays at 30.
    step(int(std::ceil(seconds * 60 - 1e-6)));
}

unsigned long long AppHarness::frameCount() const {
    return eng::Director::getInstance()->getTotalFrames();
}

void AppHarness::touchDown(const eng::Vec2& at, int id) {
    // The recorder gets the design-space point, before conversion to view coordinates.
    if (recorder_)
        recorder_('d', at);
    dispatcher().dispatchTouchBegan(id, toView(at));
}
void AppHarness::touchMove(const eng::Vec2& to, int id) {
    if (recorder_)
        recorder_('m', to);
    dispatcher().dispatchTouchMoved(id, toView(to));
}
void AppHarness::touchUp(const eng::Vec2& at, int id) {
    if (recorder_)
        recorder_('u', at);
    dispatcher().dispatchTouchEnded(id, toView(at));
}
void AppHarness::touchCancel(const eng::Vec2& at, int id) {
    if (recorder_)
        recorder_('c', at);
    dispatcher().dispatchTouchCancelled(id, toView(at));
}

void AppHarness::tap(const eng::Vec2& at, int id) {
    touchDown(at, id);
    step();
    touchUp(at, id);
    step();
}

void AppHarness::drag(const eng::Vec2& from, const eng::Vec2& to, int steps, int id) {
    touchDown(from, id);
    step();
    for (int i = 1; i <= steps; ++i) {
        // Starts at 1 because the touch is already down at `from`. With 4 steps the moves land at
        // 1/4, 1/2, 3/4 and the full distance, and the drag takes 6 frames in all.
        touchMove(from + (to - from) * (float(i) / float(steps)), id);
        step();
    }
    touchUp(to, id);
    step();
}

void AppHarness::enterBackground() {
    // Held touches are cancelled before the application hears of the background. This goes
    // straight to the dispatcher, so the recorder sees no 'c' event.
    dispatcher().cancelAllTouches();
    app_->applicationDidEnterBackground();
}

void AppHarness::enterForeground() {
    app_->applicationWillEnterForeground();
}

eng::Scene* AppHarness::scene() const {
    eng::Scene* running = eng::Director::getInstance()->getRunningScene();
    // During a transition the running scene is the transition itself, so callers get the scene
    // being entered.
    if (auto* t = dynamic_cast<eng::TransitionScene*>(running))
        return t->getInScene();
    return running;
}

eng::Node* AppHarness::find(std::initializer_list<int> tags) const {
    return find(scene(), tags);
}

eng::Node* AppHarness::find(eng::Node* root, std::initializer_list<int> tags) {
    eng::Node* node = root;
    // Descends one level per tag, through direct children only. An empty list returns the root,
    // and a missing child gives null.
    for (int tag : tags) {
        if (!node)
            return nullptr;
        node = node->getChildByTag(tag);
    }
    return node;
}

eng::Vec2 AppHarness::worldCenter(const eng::Node* node) {
    return node->convertToWorldSpace(node->getAnchorPointInPoints());
}

void writeTestPng(const std::string& path, int width, int height) {
    // Signature, IHDR, one IDAT of a fully transparent RGBA picture, IEND: a real PNG, so the
    // SDL backend can load the same fixtures.
    auto be32 = [](std::string& out, std::uint32_t v) {
        // Most significant byte first, as PNG requires: 258 becomes 0, 0, 1, 2.
        for (int s = 24; s >= 0; s -= 8)
            out.push_back(char((v >> s) & 0xFF));
    };
    auto chunk = [&](std::string& out, const char* type, const std::string& data) {
        // The length counts the data alone, while the checksum covers the type and the data.
        be32(out, std::uint32_t(data.size()));
        std::string body = std::string(type, 4) + data;
        out += body;
        be32(out, std::uint32_t(
                      crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
    };
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string ihdr;
    be32(ihdr, std::uint32_t(width));
    be32(ihdr, std::uint32_t(height));
    // The explicit length keeps the zero bytes, which would otherwise end the string early.
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);
    chunk(png, "IHDR", ihdr);
    std::string raw;
    for (int y = 0; y < height; ++y) {
        // Each row begins with a filter byte, 0 for none, so a 2 by 3 picture takes 3 * (1 + 8) =
        // 27 bytes before compression.
        raw.push_back('\0');
        raw.append(std::size_t(width) * 4, '\0');
    }
    uLongf size = compressBound(uLong(raw.size()));
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size,
             reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()));
    // compress() replaces the worst-case size with the real one; without the cut, the chunk would
    // carry unused padding.
    packed.resize(size);
    chunk(png, "IDAT", packed);
    chunk(png, "IEND", "");
    std::ofstream(path, std::ios::binary) << png;
}

} // namespace testsupport
