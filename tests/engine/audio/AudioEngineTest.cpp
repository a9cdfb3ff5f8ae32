// The audio engine resolves names and passes every call, in order, to the chosen backend.
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/files/FileUtils.h"
#include "tests/engine/support/LogCapture.h"
#include "tests/support/AppHarness.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using eng::AudioCall;
using eng::AudioEngine;
using Kind = eng::AudioCall::Kind;

// Checks the audio engine through a backend that records its calls instead of making sound. Each
// test starts with a fresh temporary resource folder holding a single sound, and hands the engine
// a recorder while keeping a raw pointer to it. Calls then go in through the engine, and the
// assertions read back what arrived. The engine and the file lookup are singletons, so both are
// destroyed after each test.
class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        resources.write("ipadhd_en/sound/click.mp3", "mp3");
        eng::FileUtils::getInstance()->setResourceRoot(resources.path());
        eng::FileUtils::getInstance()->setSearchPaths({"ipadhd_en"});
        auto backend = std::make_unique<eng::RecordingAudioBackend>();
        // Taken before the move, which leaves the local pointer empty. The engine owns the
        // recorder from then on, so this pointer is good only while that backend stays installed.
        recorder = backend.get();
        AudioEngine::setBackend(std::move(backend));
    }
    void TearDown() override {
        AudioEngine::destroyInstance();
        eng::FileUtils::destroyInstance();
    }

    testsupport::TempDir resources;
    eng::RecordingAudioBackend* recorder = nullptr;
};

TEST_F(AudioEngineTest, TheRecordingBackendKeepsEveryCallInOrder) {
    LogCapture logged;
    AudioEngine& audio = *AudioEngine::getInstance();
    audio.preloadEffect("sound/click.mp3");
    const int first = audio.playEffect("sound/click.mp3");
    // No file is written for this name, so it takes the unresolved path, with all four optional
    // arguments away from their defaults.
    const int second = audio.playEffect("sound/pop3.mp3", true, 1.5f, -0.5f, 0.25f);
    audio.pauseAllEffects();
    audio.pauseBackgroundMusic();
    audio.resumeAllEffects();
    audio.resumeBackgroundMusic();
    audio.playEffect("sound/pop3.mp3");

    const std::string click = resources.file("ipadhd_en/sound/click.mp3");
    const std::vector<AudioCall> calls = recorder->getCalls();
    // Stops the test here on a wrong count, because the loop and the fixed indices below rely on
    // eight entries.
    ASSERT_EQ(calls.size(), 8u);
    const Kind kinds[] = {Kind::PreloadEffect,
                          Kind::PlayEffect,
                          Kind::PlayEffect,
                          Kind::PauseAllEffects,
                          Kind::PauseBackgroundMusic,
                          Kind::ResumeAllEffects,
                          Kind::ResumeBackgroundMusic,
                          Kind::PlayEffect};
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].kind, kinds[i]) << "call " << i;
    }
    EXPECT_EQ(calls[0].name, "sound/click.mp3");
    EXPECT_EQ(calls[0].path, click);

    // The game's defaults: once, pitch 1, centre, full gain.
    EXPECT_EQ(calls[1].path, click);
    EXPECT_FALSE(calls[1].loop);
    EXPECT_EQ(calls[1].pitch, 1.0f);
    EXPECT_EQ(calls[1].pan, 0.0f);
    EXPECT_EQ(calls[1].gain, 1.0f);

    // A sound no search folder has still reaches the backend, under its name, and is logged
    // the first time only.
    EXPECT_EQ(calls[2].name, "sound/pop3.mp3");
    EXPECT_EQ(calls[2].path, "");
    EXPECT_TRUE(calls[2].loop);
    EXPECT_EQ(calls[2].pitch, 1.5f);
    EXPECT_EQ(calls[2].pan, -0.5f);
    EXPECT_EQ(calls[2].gain, 0.25f);
    // The missing sound is played twice, in calls 2 and 7, yet one line is expected in all.
    EXPECT_EQ(logged.lines.size(), 1u);

    EXPECT_EQ(calls[1].id, first);
    EXPECT_EQ(calls[2].id, second);
    EXPECT_NE(first, second);
    EXPECT_EQ(recorder->getPlayedNames(),
              (std::vector<std::string>{"sound/click.mp3", "sound/pop3.mp3", "sound/pop3.mp3"}));
    EXPECT_EQ(recorder->getPreloadedNames(), std::vector<std::string>{"sound/click.mp3"});

    recorder->clear();
    EXPECT_TRUE(recorder->getCalls().empty());
}

// A stop names the play it ends; a play that never started has nothing to stop. The volume
// stays within 0..1 whatever it is asked.
TEST_F(AudioEngineTest, StopsAndVolumesReachTheBackendWithinTheirRange) {
    AudioEngine& audio = *AudioEngine::getInstance();
    const int id = audio.playEffect("sound/click.mp3");
    audio.stopEffect(id);
    // Adds no call: the entry right after the stop of the real id is already a volume.
    audio.stopEffect(eng::AudioBackend::kInvalidId);
    for (float volume : {0.5f, 1.5f, -0.25f, std::numeric_limits<float>::quiet_NaN(), 0.0f})
        audio.setEffectsVolume(volume);

    const std::vector<AudioCall> calls = recorder->getCalls();
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[1].kind, Kind::StopEffect);
    EXPECT_EQ(calls[1].id, id);
    // Five requests leave four calls. 0.5 passes as it is and 1.5 becomes 1, while -0.25, NaN and
    // 0 leave two calls of 0 between them.
    const float volumes[] = {0.5f, 1.0f, 0.0f, 0.0f};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(calls[2 + i].kind, Kind::SetEffectsVolume) << "call " << 2 + i;
        EXPECT_EQ(calls[2 + i].gain, volumes[i]) << "call " << 2 + i;
    }
}

TEST_F(AudioEngineTest, WithoutABackendSoundIsSilentAndTheGameGoesOn) {
    AudioEngine::setBackend(nullptr);
    // The engine owned the recorder and has just been given another backend, so the old pointer
    // must not be used again.
    recorder = nullptr;
    AudioEngine& audio = *AudioEngine::getInstance();
    // A null backend is expected to be replaced by a silent one, so callers need no null check.
    ASSERT_NE(audio.getBackend(), nullptr);
    audio.preloadEffect("sound/click.mp3");
    EXPECT_EQ(audio.playEffect("sound/click.mp3"), eng::AudioBackend::kInvalidId);
    audio.pauseAllEffects();
    audio.resumeAllEffects();
}

} // namespace
