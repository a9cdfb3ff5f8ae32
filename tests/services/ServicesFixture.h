// A fresh run of the game's services for each test: store, resources, audio, host and view.
#pragma once

#include "data/UserData.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/files/FileUtils.h"
#include "engine/jni/JniHelper.h"
#include "engine/store/UserDefault.h"
#include "services/LanUtils.h"
#include "services/SoundUtils.h"
#include "tests/support/AppHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace servicestest {

inline constexpr const char* kHostClass = TILMORAN_HOST_CLASS;

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::destroyInstance();
        eng::UserDefault::destroyInstance();
        eng::UserDefault::setDataFolder(data.path());
        eng::FileUtils::destroyInstance();
        eng::FileUtils::getInstance()->setResourceRoot(resources.path());
        eng::FileUtils::getInstance()->setSearchPaths({"ipadhd_en"});
        auto backend = std::make_unique<eng::RecordingAudioBackend>();
        audio = backend.get();
        eng::AudioEngine::setBackend(std::move(backend));
        eng::JniHelper::clearHostMethods();
        forgetRun();
    }

    void TearDown() override {
        forgetRun();
        eng::JniHelper::clearHostMethods();
        eng::AudioEngine::destroyInstance();
        eng::Director::destroyInstance();
        eng::UserDefault::destroyInstance();
        eng::FileUtils::destroyInstance();
    }

    // What ends with the process: the service singletons and their once-per-run flags.
    static void forgetRun() {
        UserData::destroyInstance();
        LanUtils::destroyInstance();
        SoundUtils::resetSoundInit();
    }

    // The next run on the same data folder: the store is committed and read again.
    static void relaunch() {
        forgetRun();
        eng::UserDefault::destroyInstance();
    }

    // A window of the given frame size; without a design resolution the visible size is the
    // frame's, which is what the launch code measures the screen by.
    static void useWindow(int width, int height) {
        eng::Director::destroyInstance();
        eng::Director::getInstance()->setOpenGLView(eng::GLView::create(width, height));
    }

    static void hostSaysChinese(bool chinese) {
        eng::JniHelper::registerHostMethod(kHostClass, "JNI_IsChineseSimplified", "()I",
                                           [chinese](const auto&) { return chinese ? 1 : 0; });
    }

    // A picture of the given size under the English search folder.
    std::string addPicture(const std::string& name, int width, int height) {
        const std::string path = resources.write("ipadhd_en/" + name, "");
        testsupport::writeTestPng(path, width, height);
        return path;
    }

    testsupport::TempDir data;
    testsupport::TempDir resources;
    eng::RecordingAudioBackend* audio = nullptr;
};

} // namespace servicestest
