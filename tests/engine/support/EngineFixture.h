// A Director with a 1080 × 1920 headless view and a running scene, for engine tests that need
// no application.
#pragma once

#include "engine/backends/headless/HeadlessRenderer.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace enginetest {

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::destroyInstance();
        auto* director = eng::Director::getInstance();
        auto view = eng::GLView::create(1080, 1920);
        view->setDesignResolutionSize(1080, 1920, eng::ResolutionPolicy::FIXED_HEIGHT);
        director->setOpenGLView(view);
        auto renderer = std::make_unique<eng::headless::HeadlessRenderer>();
        renderer_ = renderer.get();
        director->setRenderer(std::move(renderer));
        scene_ = eng::Scene::create();
        director->runWithScene(scene_);
        director->tick(0); // the scene enters at the start of a frame
    }
    void TearDown() override {
        scene_ = nullptr;
        eng::Director::destroyInstance();
    }
    // Frames of 1/60 s; returns the number of the last frame stepped (1-based from the first
    // frame after SetUp).
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            ++frame_;
            eng::Director::getInstance()->tick(1.0f / 60);
        }
    }
    int frame() const { return frame_; }

    eng::RefPtr<eng::Scene> scene_;
    eng::headless::HeadlessRenderer* renderer_ = nullptr;
    int frame_ = 0;
};

} // namespace enginetest
