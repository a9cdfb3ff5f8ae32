// Every sound the game plays or preloads goes through the engine's sound service into SDL_mixer,
// on either device's search paths, and decodes there as a short, audible effect.
#include "engine/audio/AudioEngine.h"
#include "engine/backends/sdl/SdlAudioBackend.h"
#include "engine/files/FileUtils.h"
#include "tests/assets/EngineStage.h"
#include "tests/assets/Resources.h"
#include "tools/assetgen/AssetList.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace assetgen;
using namespace assettest;

namespace {

class Sounds : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // No sound card is needed to decode: the dummy driver opens everywhere.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    void SetUp() override {
        eng::FileUtils::destroyInstance();
        eng::FileUtils::getInstance()->setResourceRoot(TILMORAN_RESOURCES_DIR);
    }
    void TearDown() override {
        eng::AudioEngine::destroyInstance();
        eng::FileUtils::destroyInstance();
    }

    // A fresh SDL_mixer backend in the engine, as the desktop program installs it.
    eng::sdl::SdlAudioBackend* openBackend() {
        eng::AudioEngine::destroyInstance();
        std::string error;
        auto backend = eng::sdl::SdlAudioBackend::open(&error);
        EXPECT_NE(backend, nullptr) << error;
        if (!backend) {
            return nullptr;
        }
        eng::sdl::SdlAudioBackend* raw = backend.get();
        eng::AudioEngine::setBackend(std::move(backend));
        EXPECT_EQ(eng::AudioEngine::getInstance()->getBackend(), raw);
        return raw;
    }
};

} // namespace

TEST_F(Sounds, EverySoundPreloadsAndPlaysAsAShortAudibleEffect) {
    for (const Device& device : kDevices) {
        SCOPED_TRACE(device.name);
        eng::FileUtils::getInstance()->setSearchPaths(device.searchPaths);
        eng::sdl::SdlAudioBackend* backend = openBackend();
        ASSERT_NE(backend, nullptr);
        int freq = 0, channels = 0;
        Uint16 format = 0;
        ASSERT_NE(Mix_QuerySpec(&freq, &format, &channels), 0);
        ASSERT_EQ(format, AUDIO_S16SYS);

        eng::AudioEngine* audio = eng::AudioEngine::getInstance();
        for (std::string_view sound : kSounds) {
            SCOPED_TRACE(std::string(sound));
            const std::string path =
                eng::FileUtils::getInstance()->fullPathForFilename(std::string(sound));
            ASSERT_EQ(path, resourcePath(kEnglishFolder, sound));
            // An MPEG audio frame starts with eleven set bits: a real MP3, not another format
            // the mixer would also take under that name.
            std::string bytes = readFile(path);
            ASSERT_GE(bytes.size(), 2u);
            EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xff);
            EXPECT_EQ(static_cast<unsigned char>(bytes[1]) & 0xe0, 0xe0);

            audio->preloadEffect(std::string(sound));
            const Mix_Chunk* chunk = backend->getLoadedChunk(path);
            ASSERT_NE(chunk, nullptr) << "the mixer did not decode it";
            EXPECT_NE(audio->playEffect(std::string(sound)), eng::AudioBackend::kInvalidId);

            const auto* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
            const size_t count = chunk->alen / sizeof(Sint16);
            const double seconds = static_cast<double>(count) / channels / freq;
            EXPECT_GT(seconds, 0.03);
            EXPECT_LT(seconds, 3.0);
            int peak = 0;
            for (size_t i = 0; i < count; ++i) {
                peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
            }
            // Loud enough to hear, with headroom so nothing clips.
            EXPECT_GT(peak, 8000);
            EXPECT_LT(peak, 32700);
        }
        EXPECT_EQ(backend->getLoadedEffectCount(), std::size(kSounds));
    }
}
