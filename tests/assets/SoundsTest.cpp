// Every sound the game plays or preloads decodes through SDL_mixer as a short, audible effect.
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
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_MP3);
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }
};

} // namespace

TEST_F(Sounds, EverySoundDecodesToAShortAudibleEffect) {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_NE(Mix_QuerySpec(&freq, &format, &channels), 0);
    ASSERT_EQ(format, AUDIO_S16SYS);
    for (std::string_view sound : kSounds) {
        SCOPED_TRACE(std::string(sound));
        std::string bytes = readFile(resourcePath(kEnglishFolder, sound));
        ASSERT_GE(bytes.size(), 2u);
        // An MPEG audio frame starts with eleven set bits.
        EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xff);
        EXPECT_EQ(static_cast<unsigned char>(bytes[1]) & 0xe0, 0xe0);

        Mix_Chunk* chunk = Mix_LoadWAV(resourcePath(kEnglishFolder, sound).c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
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
        Mix_FreeChunk(chunk);
    }
}
