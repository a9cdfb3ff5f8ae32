// The SDL_mixer backend and the start-up choice between it and silence.
#include "engine/backends/sdl/SdlAudioBackend.h"

#include "engine/audio/AudioEngine.h"
#include "engine/log/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

namespace eng::sdl {
namespace {
constexpr const char* kTag = "Audio";
constexpr int kChannels = 32;

// SDL reaches the sound card through ALSA, loaded at run time, and ALSA prints each step of a
// failed open on stderr (eight lines on a machine without a sound card). While SDL opens the
// device these go nowhere: the outcome is what matters, and it is logged once.
class QuietAlsa {
public:
    QuietAlsa() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
        // The same library SDL loads, so its handler is the one SDL's calls go through.
        library_ = ::dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
        if (library_ != nullptr)
            setHandler_ =
                reinterpret_cast<SetHandler>(::dlsym(library_, "snd_lib_error_set_handler"));
        if (setHandler_ != nullptr)
            setHandler_(&ignore);
#endif
    }
    ~QuietAlsa() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
        // Back to ALSA's own handler for anything after the open.
        if (setHandler_ != nullptr)
            setHandler_(nullptr);
        if (library_ != nullptr)
            ::dlclose(library_);
#endif
    }
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

private:
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    static void ignore(const char*, int, const char*, int, const char*, ...) {}
    void* library_ = nullptr;
    SetHandler setHandler_ = nullptr;
};

// SDL_mixer 2.6 keeps the id of the device it opens to itself. Ids of opened devices start at
// 2 (1 is the legacy one) and this program opens no other: the only one that plays right
// after opening is the mixer's. 0 when that is not so, and the device then never rests.
SDL_AudioDeviceID findMixerDevice() {
    constexpr SDL_AudioDeviceID kLastId = 16; // SDL2 opens at most 16 devices
    SDL_AudioDeviceID found = 0;
    for (SDL_AudioDeviceID id = 1; id <= kLastId; ++id) {
        if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) {
            if (found != 0)
                return 0;
            found = id;
        }
    }
    return found;
}
} // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open(std::string* error) {
    auto fail = [&](const char* what) {
        if (error)
            *error = std::string(what) + ": " + SDL_GetError();
        return nullptr;
    };
    QuietAlsa quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return fail("no audio driver");
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        auto result = fail("no audio device");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return result;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(findMixerDevice()));
}

SdlAudioBackend::~SdlAudioBackend() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, chunk] : chunks_) {
        if (chunk)
            Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::chunkFor(const std::string& path) {
    if (path.empty())
        return nullptr;
    if (auto it = chunks_.find(path); it != chunks_.end())
        return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk)
        logf(LogLevel::Error, kTag, "cannot decode %s: %s", path.c_str(), Mix_GetError());
    chunks_.emplace(path, chunk);
    return chunk;
}

const Mix_Chunk* SdlAudioBackend::getLoadedChunk(const std::string& path) const {
    const auto it = chunks_.find(path);
    return it == chunks_.end() ? nullptr : it->second;
}

void SdlAudioBackend::preloadEffect(const std::string&, const std::string& path) {
    chunkFor(path);
}

int SdlAudioBackend::playEffect(const std::string&, const std::string& path, bool loop, float,
                                float pan, float gain) {
    Mix_Chunk* chunk = chunkFor(path);
    if (!chunk)
        return kInvalidId;
    wakeDevice();
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0)
        return kInvalidId; // every channel busy: the effect is dropped, as on a phone
    pan = std::clamp(pan, -1.0f, 1.0f);
    const auto left = Uint8(255 * std::min(1.0f, 1.0f - pan));
    const auto right = Uint8(255 * std::min(1.0f, 1.0f + pan));
    Mix_SetPanning(channel, left, right); // 255/255 removes the effect again
    Mix_Volume(channel, int(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    return channel;
}

void SdlAudioBackend::stopEffect(int id) {
    // -1 would halt every channel, and an id past the channels is none of ours.
    if (id >= 0 && id < kChannels)
        Mix_HaltChannel(id);
}

void SdlAudioBackend::setEffectsVolume(float volume) {
    Mix_MasterVolume(int(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void SdlAudioBackend::pauseAllEffects() {
    Mix_Pause(-1);
}
void SdlAudioBackend::resumeAllEffects() {
    Mix_Resume(-1);
    wakeDevice();
}
void SdlAudioBackend::pauseBackgroundMusic() {
    Mix_PauseMusic();
}
void SdlAudioBackend::resumeBackgroundMusic() {
    Mix_ResumeMusic();
    wakeDevice();
}

bool SdlAudioBackend::isHeard() const {
    if (Mix_PlayingMusic() && !Mix_PausedMusic())
        return true;
    if (Mix_Playing(-1) == 0)
        return false;
    // Channels paused with the game (the background) still count as playing.
    for (int channel = 0; channel < kChannels; ++channel) {
        if (Mix_Playing(channel) && !Mix_Paused(channel))
            return true;
    }
    return false;
}

// Only the main thread starts sounds, so a device paused here cannot miss one: the next
// sound wakes it before it starts.
void SdlAudioBackend::update() {
    if (deviceId_ != 0 && !devicePaused_ && !isHeard()) {
        SDL_PauseAudioDevice(deviceId_, 1);
        devicePaused_ = true;
    }
}

void SdlAudioBackend::wakeDevice() {
    if (devicePaused_) {
        SDL_PauseAudioDevice(deviceId_, 0);
        devicePaused_ = false;
    }
}

bool SdlAudioBackend::isDevicePaused() const {
    return deviceId_ != 0 && SDL_GetAudioDeviceStatus(deviceId_) == SDL_AUDIO_PAUSED;
}

bool installAudioBackend() {
    std::string error;
    auto backend = SdlAudioBackend::open(&error);
    if (!backend) {
        logf(LogLevel::Warn, kTag, "sound is off: no sound device, so the game plays silently (%s)",
             error.c_str());
        AudioEngine::setBackend(nullptr);
        return false;
    }
    AudioEngine::setBackend(std::move(backend));
    return true;
}

} // namespace eng::sdl
