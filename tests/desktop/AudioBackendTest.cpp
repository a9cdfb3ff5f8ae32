// The SDL_mixer backend on SDL's dummy device, and the fall-back to silence without a device.
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/backends/sdl/SdlAudioBackend.h"
#include "engine/log/Log.h"
#include "tests/desktop/ProgramRunner.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>

namespace desktoptest {
namespace {

// A short 16-bit mono tone as a WAV file.
void writeWav(const std::string& path) {
    const std::uint32_t rate = 22050, samples = 2205;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i)
        u16(std::uint16_t(std::int16_t((i % 50) < 25 ? 8000 : -8000)));
}

class AudioBackendTest : public ::testing::Test {
protected:
    void TearDown() override {
        eng::AudioEngine::destroyInstance();
        unsetenv("SDL_AUDIODRIVER");
        eng::setLogSink(nullptr);
    }
    std::vector<std::string> captureLog() {
        eng::setLogSink([this](eng::LogLevel, std::string_view tag, std::string_view message) {
            logged.push_back(std::string(tag) + ": " + std::string(message));
        });
        return {};
    }
    std::vector<std::string> logged;
};

TEST_F(AudioBackendTest, WithoutAUsableDeviceTheEngineGoesSilentWithOneLine) {
    setenv("SDL_AUDIODRIVER", "nonexistent", 1);
    captureLog();
    EXPECT_FALSE(eng::sdl::installAudioBackend());
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("sound is off"), std::string::npos) << logged[0];
    auto* engine = eng::AudioEngine::getInstance();
    EXPECT_NE(dynamic_cast<eng::SilentAudioBackend*>(engine->getBackend()), nullptr);
    // The game goes on calling it.
    EXPECT_EQ(engine->playEffect("/nowhere.mp3"), eng::AudioBackend::kInvalidId);
}

TEST_F(AudioBackendTest, EffectsLoadOnceAndPlayOnChannels) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto backend = eng::sdl::SdlAudioBackend::open(&error);
    ASSERT_NE(backend, nullptr) << error;
    TempDir dir;
    const std::string tone = dir.file("tone.wav");
    writeWav(tone);
    const std::string junk = dir.write("junk.wav", "this is not a sound");

    backend->preloadEffect("tone.wav", tone);
    EXPECT_EQ(backend->getLoadedEffectCount(), 1u);
    const int first = backend->playEffect("tone.wav", tone, false, 1.0f, -0.5f, 0.5f);
    const int second = backend->playEffect("tone.wav", tone, true, 1.0f, 0.0f, 1.0f);
    EXPECT_GE(first, 0);
    EXPECT_GE(second, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(backend->getLoadedEffectCount(), 1u); // played from the preloaded sound

    captureLog();
    EXPECT_EQ(backend->playEffect("junk.wav", junk, false, 1, 0, 1), eng::AudioBackend::kInvalidId);
    EXPECT_EQ(backend->playEffect("junk.wav", junk, false, 1, 0, 1), eng::AudioBackend::kInvalidId);
    EXPECT_EQ(logged.size(), 1u); // an undecodable file is reported once
    EXPECT_EQ(backend->playEffect("missing", "", false, 1, 0, 1), eng::AudioBackend::kInvalidId);

    backend->pauseAllEffects();
    backend->pauseBackgroundMusic();
    backend->resumeAllEffects();
    backend->resumeBackgroundMusic();

    // A stop ends its own channel only; ids that are no channel stop nothing.
    ASSERT_TRUE(Mix_Playing(second));
    backend->stopEffect(second);
    EXPECT_FALSE(Mix_Playing(second));
    const int third = backend->playEffect("tone.wav", tone, true, 1.0f, 0.0f, 1.0f);
    ASSERT_GE(third, 0);
    for (int notAChannel : {-1, 32, 1000})
        backend->stopEffect(notAChannel);
    EXPECT_TRUE(Mix_Playing(third));
    backend->setEffectsVolume(0.5f);
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME / 2);
    backend->setEffectsVolume(1.0f);
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME);
}

// At rest the device is paused, so SDL_mixer mixes no silence; the next sound wakes it, and
// effects paused with the game let it rest too.
TEST_F(AudioBackendTest, TheDeviceRestsWhileNothingIsHeardAndWakesForTheNextSound) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto backend = eng::sdl::SdlAudioBackend::open(&error);
    ASSERT_NE(backend, nullptr) << error;
    TempDir dir;
    const std::string tone = dir.file("tone.wav");
    writeWav(tone); // a tenth of a second
    EXPECT_FALSE(backend->isDevicePaused());
    backend->update();
    EXPECT_TRUE(backend->isDevicePaused()) << "nothing plays, yet the device runs";

    ASSERT_GE(backend->playEffect("tone.wav", tone, false, 1, 0, 1), 0);
    EXPECT_FALSE(backend->isDevicePaused()) << "a sound started on a paused device";
    backend->update();
    EXPECT_FALSE(backend->isDevicePaused()) << "paused while the sound plays";
    // The dummy device plays in real time; the tone ends within moments.
    for (int i = 0; i < 500 && backend->isHeard(); ++i)
        SDL_Delay(10);
    ASSERT_FALSE(backend->isHeard()) << "the tone never ended";
    backend->update();
    EXPECT_TRUE(backend->isDevicePaused());

    // A looping effect paused with the game (the background) is not heard.
    ASSERT_GE(backend->playEffect("tone.wav", tone, true, 1, 0, 1), 0);
    backend->update();
    EXPECT_FALSE(backend->isDevicePaused());
    backend->pauseAllEffects();
    backend->update();
    EXPECT_TRUE(backend->isDevicePaused());
    backend->resumeAllEffects();
    EXPECT_FALSE(backend->isDevicePaused()) << "the loop came back silent";
    EXPECT_TRUE(backend->isHeard());
}

} // namespace
} // namespace desktoptest
