// A headless application that shows an empty scene with the game's real pictures, for tests that
// put cell and piece views on stage and step real frames.
#pragma once

#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/AppHarness.h"

#include <gtest/gtest.h>

#include <memory>

namespace viewtest {

class EmptySceneApp : public eng::Application {
public:
    bool applicationDidFinishLaunching() override {
        auto* director = eng::Director::getInstance();
        director->getOpenGLView()->setDesignResolutionSize(1080, 1920,
                                                           eng::ResolutionPolicy::FIXED_HEIGHT);
        eng::FileUtils::getInstance()->setResourceRoot(TILMORAN_RESOURCES_DIR);
        eng::FileUtils::getInstance()->setSearchPaths({"ipadhd_en"});
        director->runWithScene(eng::Scene::create());
        return true;
    }
};

class ViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness = testsupport::AppHarness::start<EmptySceneApp>();
        harness->step(); // the scene enters at the start of a frame
        ASSERT_NE(harness->scene(), nullptr);
    }
    void TearDown() override { harness.reset(); }

    // Puts a view on stage so that its actions run as frames are stepped.
    template <class T> T* stage(eng::RefPtr<T> node) {
        harness->scene()->addChild(node);
        return node.get();
    }
    void frames(int count) { harness->step(count); }

    std::unique_ptr<testsupport::AppHarness> harness;
};

inline eng::Sprite* spriteOf(eng::Node* node, int tag) {
    return dynamic_cast<eng::Sprite*>(node->getChildByTag(tag));
}

} // namespace viewtest
