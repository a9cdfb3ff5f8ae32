// The engine's sound service: effects and music, played through a backend chosen at start-up.
#pragma once

#include "engine/audio/AudioBackend.h"

#include <memory>
#include <string>
#include <unordered_set>

namespace eng {

class AudioEngine {
public:
    static AudioEngine* getInstance();
    // The instance if one exists; never creates one.
    static AudioEngine* peekInstance();
    // Drops the instance and its backend; the next getInstance starts over with the silent one.
    static void destroyInstance();

    // Installs the backend every later call goes to. Until one is set, sound is silent.
    // An empty pointer installs the silent backend.
    static void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* getBackend() const { return backend.get(); }

    void preloadEffect(const std::string& name);
    int playEffect(const std::string& name, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                   float gain = 1.0f);
    // kInvalidId (a play that did not start) is no effect to stop.
    void stopEffect(int id);
    // Clamped to 0..1; a value that is no number leaves the volume as it is.
    void setEffectsVolume(float volume);
    void pauseAllEffects();
    void resumeAllEffects();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // Once a frame (the Director's tick).
    void update();

private:
    AudioEngine();
    std::string resolve(const std::string& name);

    std::unique_ptr<AudioBackend> backend;
    std::unordered_set<std::string> reportedMissing;
};

} // namespace eng
