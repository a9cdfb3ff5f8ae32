// A backend for tests: plays nothing and keeps every call, in order, for the test to inspect.
#pragma once

#include "engine/audio/AudioBackend.h"

#include <mutex>
#include <string>
#include <vector>

namespace eng {

struct AudioCall {
    enum class Kind {
        PreloadEffect,
        PlayEffect,
        StopEffect,
        SetEffectsVolume,
        PauseAllEffects,
        ResumeAllEffects,
        PauseBackgroundMusic,
        ResumeBackgroundMusic
    };
    Kind kind = Kind::PlayEffect;
    std::string name; // as the game passed it (preload and play only)
    std::string path; // as FileUtils resolved it, "" when not found
    bool loop = false;
    float pitch = 1.0f;
    float pan = 0.0f;
    float gain = 1.0f;                 // for SetEffectsVolume, the volume
    int id = AudioBackend::kInvalidId; // the id playEffect returned, or the one stopped
};

class RecordingAudioBackend : public AudioBackend {
public:
    void preloadEffect(const std::string& name, const std::string& path) override;
    // Ids count up from 1 in the order of the plays.
    int playEffect(const std::string& name, const std::string& path, bool loop, float pitch,
                   float pan, float gain) override;
    void stopEffect(int id) override;
    void setEffectsVolume(float volume) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;

    std::vector<AudioCall> getCalls() const;
    // The names of the played effects, in order.
    std::vector<std::string> getPlayedNames() const;
    // The names of the preloaded effects, in order.
    std::vector<std::string> getPreloadedNames() const;
    void clear();

private:
    void record(AudioCall::Kind kind, const std::string& name = "", const std::string& path = "");

    mutable std::mutex mutex;
    std::vector<AudioCall> calls;
    int nextId = 1;
};

} // namespace eng
