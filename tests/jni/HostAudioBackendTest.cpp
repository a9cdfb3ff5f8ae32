// The device's sound backend against a real Java VM in this process, whose host class is the
// bridge tests' recording one: every call reaches its Java method with its arguments.
#include "platform/android/HostAudioBackend.h"
#include "engine/jni/JniHelper.h"
#include "platform/android/GlueClass.h"
#include "tests/jni/TestVm.h"

#include <gtest/gtest.h>

#include <jni.h>

#include <string>

#ifndef TILMORAN_TEST_HOST_CLASSES
#error "TILMORAN_TEST_HOST_CLASSES names the compiled Java host of the tests"
#endif

namespace {

constexpr const char* kSoundCalls = "tilmorantest/SoundCalls";

bool startVm() {
    static const bool started = testvm::createTestVm(TILMORAN_TEST_HOST_CLASSES,
                                                     {kHostActivityClass, kSoundCalls}) != nullptr;
    return started;
}

// Whether the test host received exactly this call (in the desktop's --sound-log form).
bool received(const std::string& line) {
    eng::JniMethodInfo info;
    if (!eng::JniHelper::getStaticMethodInfo(info, kSoundCalls, "received",
                                             "(Ljava/lang/String;)I"))
        return false;
    const int answer = eng::JniHelper::callStaticIntMethod(info, line);
    eng::JniHelper::releaseMethodInfo(info);
    return answer == 1;
}

TEST(HostAudioBackend, EveryCallReachesTheHostsMethodWithItsArguments) {
    ASSERT_TRUE(startVm()) << "no Java VM could be created";
    auto backend = HostAudioBackend::create();
    ASSERT_NE(backend, nullptr) << "the test host has every sound method";

    // The test host writes paths outside its resource folder (none is set here) as they came.
    backend->preloadEffect("sound/click.mp3", "/res/ipadhd_en/sound/click.mp3");
    EXPECT_TRUE(received("preload outside:/res/ipadhd_en/sound/click.mp3"));
    const int first =
        backend->playEffect("sound/pop3.mp3", "/res/pop3.mp3", true, 1.5f, -0.5f, 0.25f);
    EXPECT_TRUE(received("play outside:/res/pop3.mp3 loop=1 pitch=1.5 pan=-0.5 gain=0.25"));
    const int second = backend->playEffect("sound/put.mp3", "/res/put.mp3", false, 1, 0, 1);
    EXPECT_GT(first, 0);
    EXPECT_EQ(second, first + 1) << "the host's stream ids come back";
    backend->stopEffect(first);
    EXPECT_TRUE(received("stop " + std::to_string(first)));
    backend->setEffectsVolume(0.5f);
    EXPECT_TRUE(received("volume 0.5"));
    backend->pauseAllEffects();
    EXPECT_TRUE(received("pause-effects"));
    backend->resumeAllEffects();
    EXPECT_TRUE(received("resume-effects"));

    // A sound no search folder has is not handed over: there is no file to give.
    EXPECT_EQ(backend->playEffect("sound/none.mp3", "", false, 1, 0, 1),
              eng::AudioBackend::kInvalidId);
    backend->preloadEffect("sound/none.mp3", "");
    EXPECT_FALSE(received("play outside: loop=0 pitch=1 pan=0 gain=1"));
    EXPECT_FALSE(received("preload outside:"));
}

} // namespace
