// Sound through SDL_mixer: effects by path, loaded once, on mixer channels; music pause/resume.
// While nothing is heard the audio device is paused, so that SDL_mixer does not mix silence
// forty times a second for a game at rest; the next sound wakes it.
#pragma once

#include "engine/audio/AudioBackend.h"

#include <memory>
#include <string>
#include <unordered_map>

struct Mix_Chunk;

namespace eng::sdl {

class SdlAudioBackend : public AudioBackend {
public:
    // Opens the audio device; none when there is no usable one (error says why).
    static std::unique_ptr<SdlAudioBackend> open(std::string* error = nullptr);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    void preloadEffect(const std::string& name, const std::string& path) override;
    // The id is the mixer channel. Pitch is not applied: SDL_mixer has no resampling per
    // channel, and the game plays everything at pitch 1.
    int playEffect(const std::string& name, const std::string& path, bool loop, float pitch,
                   float pan, float gain) override;
    void stopEffect(int id) override;
    // SDL_mixer's master volume of the channels; the music keeps its own.
    void setEffectsVolume(float volume) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    // Pauses the device once no channel and no music is heard (ended, or paused with the game).
    void update() override;

    // Whether the audio device is paused now, as SDL reports it.
    bool isDevicePaused() const;
    // Whether a channel or the music plays and is not paused.
    bool isHeard() const;

    std::size_t getLoadedEffectCount() const { return chunks_.size(); }
    // The decoded sound of a resolved path; null when it was never loaded or did not decode.
    const Mix_Chunk* getLoadedChunk(const std::string& path) const;

private:
    explicit SdlAudioBackend(unsigned deviceId) : deviceId_(deviceId) {}
    void wakeDevice();
    // Loads on first use; a file that cannot be decoded is reported once and stays silent.
    Mix_Chunk* chunkFor(const std::string& path);

    std::unordered_map<std::string, Mix_Chunk*> chunks_; // null: could not be loaded
    unsigned deviceId_ = 0; // SDL's id of the device SDL_mixer opened; 0: not known
    bool devicePaused_ = false;
};

// Installs the SDL_mixer backend into the AudioEngine, or, when no device opens, the silent
// backend with one logged line. Returns whether real sound is on.
bool installAudioBackend();

} // namespace eng::sdl
