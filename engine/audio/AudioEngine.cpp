// The engine's sound service: resolves names and hands every call to the installed backend.
#include "engine/audio/AudioEngine.h"

#include "engine/audio/SilentAudioBackend.h"
#include "engine/files/FileUtils.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

AudioEngine* instance = nullptr;

} // namespace

AudioEngine::AudioEngine() : backend(std::make_unique<SilentAudioBackend>()) {}

AudioEngine* AudioEngine::getInstance() {
    if (instance == nullptr) {
        instance = new AudioEngine();
    }
    return instance;
}

AudioEngine* AudioEngine::peekInstance() {
    return instance;
}

void AudioEngine::destroyInstance() {
    delete instance;
    instance = nullptr;
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    AudioEngine* engine = getInstance();
    engine->backend = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

// A missing sound is the asset build's fault, not the player's: the call still reaches the
// backend (with an empty path), so the game goes on and tests see what was asked for. Each
// missing name is logged once.
std::string AudioEngine::resolve(const std::string& name) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(name);
    if (path.empty() && reportedMissing.insert(name).second) {
        logf(LogLevel::Error, "AudioEngine", "no search folder has the sound %s", name.c_str());
    }
    return path;
}

void AudioEngine::preloadEffect(const std::string& name) {
    backend->preloadEffect(name, resolve(name));
}

int AudioEngine::playEffect(const std::string& name, bool loop, float pitch, float pan,
                            float gain) {
    return backend->playEffect(name, resolve(name), loop, pitch, pan, gain);
}

void AudioEngine::stopEffect(int id) {
    if (id != AudioBackend::kInvalidId) {
        backend->stopEffect(id);
    }
}

void AudioEngine::setEffectsVolume(float volume) {
    if (std::isnan(volume)) {
        return;
    }
    backend->setEffectsVolume(std::clamp(volume, 0.0f, 1.0f));
}

void AudioEngine::pauseAllEffects() {
    backend->pauseAllEffects();
}

void AudioEngine::resumeAllEffects() {
    backend->resumeAllEffects();
}

void AudioEngine::pauseBackgroundMusic() {
    backend->pauseBackgroundMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    backend->resumeBackgroundMusic();
}

void AudioEngine::update() {
    backend->update();
}

} // namespace eng
