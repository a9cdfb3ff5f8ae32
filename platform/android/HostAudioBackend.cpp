// The sound backend that hands every effect to the host app.
#include "platform/android/HostAudioBackend.h"

#include "engine/log/Log.h"
#include "platform/android/GlueClass.h"

namespace {
// Sound requests from the engine go out as static JNI calls on the host's activity class. create()
// is the only way to get an object, and it gives one back only when all six method lookups
// succeeded, so the calls further down use their entries without checking them. The destructor
// releases the same six.
constexpr const char* kTag = "Audio";
} // namespace

std::unique_ptr<HostAudioBackend> HostAudioBackend::create() {
    // The constructor is private, so std::make_unique could not reach it.
    std::unique_ptr<HostAudioBackend> backend(new HostAudioBackend());
    const std::pair<const Method*, eng::JniMethodInfo*> wanted[] = {
        {&kPreloadEffect, &backend->preload_},    {&kPlayEffect, &backend->play_},
        {&kStopEffect, &backend->stop_},          {&kSetEffectsVolume, &backend->volume_},
        {&kPauseAllEffects, &backend->pauseAll_}, {&kResumeAllEffects, &backend->resumeAll_},
    };
    std::string missing;
    // The loop goes on after a failed lookup so that one warning can list every gap, for example
    // "JNI_stopEffect(I)V, JNI_pauseAllEffects()V".
    for (const auto& [method, info] : wanted) {
        if (!eng::JniHelper::findStaticMethodInfo(*info, kHostActivityClass, method->name,
                                                  method->signature)) {
            missing += std::string(missing.empty() ? "" : ", ") + method->name + method->signature;
        }
    }
    if (!missing.empty()) {
        eng::logf(eng::LogLevel::Warn, kTag,
                  "sound is off: the host class %s has no %s, so the game plays silently",
                  kHostActivityClass, missing.c_str());
        // Returning here destroys the backend, so its destructor also passes entries whose lookup
        // failed to releaseMethodInfo.
        return nullptr;
    }
    return backend;
}

HostAudioBackend::~HostAudioBackend() {
    for (eng::JniMethodInfo* info : {&preload_, &play_, &stop_, &volume_, &pauseAll_, &resumeAll_})
        eng::JniHelper::releaseMethodInfo(*info);
}

void HostAudioBackend::preloadEffect(const std::string&, const std::string& path) {
    if (!path.empty())
        eng::JniHelper::callStaticVoidMethod(preload_, path);
}

int HostAudioBackend::playEffect(const std::string&, const std::string& path, bool loop,
                                 float pitch, float pan, float gain) {
    if (path.empty())
        return kInvalidId;
    const int id = eng::JniHelper::callStaticIntMethod(play_, path, loop, pitch, pan, gain);
    // Zero and negative answers both become kInvalidId: 7 stays 7, while 0 and -1 count as not
    // played.
    return id > 0 ? id : kInvalidId;
}

void HostAudioBackend::stopEffect(int id) {
    eng::JniHelper::callStaticVoidMethod(stop_, id);
}

void HostAudioBackend::setEffectsVolume(float volume) {
    eng::JniHelper::callStaticVoidMethod(volume_, volume);
}

void HostAudioBackend::pauseAllEffects() {
    eng::JniHelper::callStaticVoidMethod(pauseAll_);
}

void HostAudioBackend::resumeAllEffects() {
    eng::JniHelper::callStaticVoidMethod(resumeAll_);
}
