// The software-rendered director of the asset tests and its read-back helpers.
#include "tests/assets/EngineStage.h"

#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/files/FileUtils.h"

#include <algorithm>

namespace assettest {

Pixel DrawnImage::at(int x, int y) const {
    // Outside the image reads as clear, the same as an undrawn pixel, so callers need no bounds
    // check.
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return {0, 0, 0, 0};
    }
    // Rows are packed without padding: with width 10, pixel (3, 2) starts at byte (2 * 10 + 3) * 4
    // = 92.
    const std::uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

int DrawnImage::countInk() const {
    int n = 0;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        n += rgba[i] > 0 || rgba[i + 1] > 0 || rgba[i + 2] > 0 || rgba[i + 3] > 0;
    }
    return n;
}

void EngineStage::SetUp() {
    // Both singletons are dropped first so that no scene, search path or cached lookup from an
    // earlier test carries over.
    eng::Director::destroyInstance();
    eng::FileUtils::destroyInstance();
    eng::FileUtils::getInstance()->setResourceRoot(TILMORAN_RESOURCES_DIR);
    useDevice(kEnglishDevice);

    auto* director = eng::Director::getInstance();
    auto view = eng::GLView::create(kFrameWidth, kFrameHeight);
    view->setDesignResolutionSize(kFrameWidth, kFrameHeight, eng::ResolutionPolicy::FIXED_HEIGHT);
    director->setOpenGLView(view);
    auto sdl = eng::sdl::SdlRenderer::createSoftware(kFrameWidth, kFrameHeight);
    ASSERT_NE(sdl, nullptr);
    // The director takes ownership below; this plain pointer is kept for readFrame() and is good
    // only until TearDown() destroys the director.
    renderer = sdl.get();
    director->setRenderer(std::move(sdl));
    // countInk() counts any non-zero channel, so the background has to be all zeros.
    director->setClearColor(eng::Color4B::TRANSPARENT);
    scene = eng::Scene::create();
    director->runWithScene(scene);
    director->tick(0);
    ASSERT_EQ(view->getScaleY(), 1.0f);
}

void EngineStage::TearDown() {
    scene = nullptr;
    eng::Director::destroyInstance();
    eng::FileUtils::destroyInstance();
}

void EngineStage::useDevice(const Device& device) {
    eng::FileUtils::getInstance()->setSearchPaths(device.searchPaths);
}

std::string EngineStage::folderFound(std::string_view name) {
    const std::string path = eng::FileUtils::getInstance()->fullPathForFilename(std::string(name));
    const std::string root = std::string(TILMORAN_RESOURCES_DIR) + "/";
    const std::string tail = "/" + std::string(name);
    // The length test comes first so the subtractions cannot wrap. It also turns away a file
    // directly in the root, where one slash cannot serve both root and tail. With "fonts/a.ttf"
    // found under "ipadhd_en", what remains is "ipadhd_en".
    if (path.size() < root.size() + tail.size() || path.compare(0, root.size(), root) != 0 ||
        path.compare(path.size() - tail.size(), tail.size(), tail) != 0) {
        return "";
    }
    return path.substr(root.size(), path.size() - root.size() - tail.size());
}

void EngineStage::stage(eng::Node* node) {
    scene->removeAllChildren();
    // y grows upwards, so a top-left anchor at y = kFrameHeight puts the box against the first row
    // read back.
    node->setAnchorPoint(eng::Vec2(0, 1));
    node->setPosition(0, kFrameHeight);
    scene->addChild(node);
}

void EngineStage::step() {
    eng::Director::getInstance()->tick(1.0f / 60);
}

DrawnImage EngineStage::readFrame() const {
    DrawnImage frame;
    // EXPECT rather than ASSERT, which cannot be used in a function returning a value.
    EXPECT_TRUE(renderer->readPixels(frame.rgba, frame.width, frame.height));
    return frame;
}

DrawnImage EngineStage::draw(eng::Node* node, float dt) {
    stage(node);
    eng::Director::getInstance()->tick(dt);
    const DrawnImage frame = readFrame();
    const eng::Size box = node->getContentSize();
    DrawnImage out;
    out.width = std::min(frame.width, int(box.width));
    out.height = std::min(frame.height, int(box.height));
    out.rgba.reserve(std::size_t(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y) {
        // Rows are stepped by the frame's width but copied by the box's: in a 2048-wide frame, row
        // 3 starts at byte 24576, and a 100-wide box takes 400 bytes from there.
        const auto row = frame.rgba.begin() + std::ptrdiff_t(y) * frame.width * 4;
        out.rgba.insert(out.rgba.end(), row, row + std::ptrdiff_t(out.width) * 4);
    }
    return out;
}

} // namespace assettest
