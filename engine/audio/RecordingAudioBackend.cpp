// The test backend: keeps every call in order.
#include "engine/audio/RecordingAudioBackend.h"

namespace eng {

// Turns each backend call into an AudioCall and appends it to one list, so a test can read back
// what was asked for and in what order. Calls that carry at most a name and a path go through
// record; the others fill in their extra fields themselves. The mutex guards the list and the id
// counter, and the getters return copies that later calls do not change.
void RecordingAudioBackend::record(AudioCall::Kind kind, const std::string& name,
                                   const std::string& path) {
    AudioCall call;
    call.kind = kind;
    call.name = name;
    call.path = path;
    std::lock_guard lock(mutex);
    calls.push_back(std::move(call));
}

void RecordingAudioBackend::preloadEffect(const std::string& name, const std::string& path) {
    record(AudioCall::Kind::PreloadEffect, name, path);
}

int RecordingAudioBackend::playEffect(const std::string& name, const std::string& path, bool loop,
                                      float pitch, float pan, float gain) {
    AudioCall call;
    call.kind = AudioCall::Kind::PlayEffect;
    call.name = name;
    call.path = path;
    call.loop = loop;
    call.pitch = pitch;
    call.pan = pan;
    call.gain = gain;
    std::lock_guard lock(mutex);
    // Taken under the same lock as the append, so ids rise in list order even when plays come from
    // several threads.
    const int id = nextId++;
    call.id = id;
    calls.push_back(std::move(call));
    return id;
}

void RecordingAudioBackend::stopEffect(int id) {
    AudioCall call;
    call.kind = AudioCall::Kind::StopEffect;
    // Stored unchecked, so a stop for an id that was never handed out is recorded too.
    call.id = id;
    std::lock_guard lock(mutex);
    calls.push_back(std::move(call));
}

void RecordingAudioBackend::setEffectsVolume(float volume) {
    AudioCall call;
    call.kind = AudioCall::Kind::SetEffectsVolume;
    call.gain = volume;
    std::lock_guard lock(mutex);
    calls.push_back(std::move(call));
}

void RecordingAudioBackend::pauseAllEffects() {
    record(AudioCall::Kind::PauseAllEffects);
}

void RecordingAudioBackend::resumeAllEffects() {
    record(AudioCall::Kind::ResumeAllEffects);
}

void RecordingAudioBackend::pauseBackgroundMusic() {
    record(AudioCall::Kind::PauseBackgroundMusic);
}

void RecordingAudioBackend::resumeBackgroundMusic() {
    record(AudioCall::Kind::ResumeBackgroundMusic);
}

std::vector<AudioCall> RecordingAudioBackend::getCalls() const {
    std::lock_guard lock(mutex);
    return calls;
}

std::vector<std::string> RecordingAudioBackend::getPlayedNames() const {
    std::lock_guard lock(mutex);
    std::vector<std::string> names;
    for (const AudioCall& call : calls) {
        if (call.kind == AudioCall::Kind::PlayEffect) {
            names.push_back(call.name);
        }
    }
    return names;
}

std::vector<std::string> RecordingAudioBackend::getPreloadedNames() const {
    std::lock_guard lock(mutex);
    std::vector<std::string> names;
    for (const AudioCall& call : calls) {
        if (call.kind == AudioCall::Kind::PreloadEffect) {
            names.push_back(call.name);
        }
    }
    return names;
}

void RecordingAudioBackend::clear() {
    // nextId is left alone: after two plays and a clear, the next play gets id 3, not 1.
    std::lock_guard lock(mutex);
    calls.clear();
}

} // namespace eng
