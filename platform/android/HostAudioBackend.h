// Sound on a device: the library decodes and plays nothing itself, it asks the host app, whose
// SoundPool plays the effects, through static methods of its activity class.
#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/jni/JniHelper.h"

#include <memory>
#include <string>

class HostAudioBackend : public eng::AudioBackend {
public:
    // The host methods, all on the activity class (README: "The library for an Android app").
    struct Method {
        const char* name;
        const char* signature;
    };
    static constexpr Method kPreloadEffect{"JNI_preloadEffect", "(Ljava/lang/String;)V"};
    static constexpr Method kPlayEffect{"JNI_playEffect", "(Ljava/lang/String;ZFFF)I"};
    static constexpr Method kStopEffect{"JNI_stopEffect", "(I)V"};
    static constexpr Method kSetEffectsVolume{"JNI_setEffectsVolume", "(F)V"};
    static constexpr Method kPauseAllEffects{"JNI_pauseAllEffects", "()V"};
    static constexpr Method kResumeAllEffects{"JNI_resumeAllEffects", "()V"};

    // Looks the methods up once. A host that lacks any of them gets no sound at all (one log
    // line names what is missing): half a set, effects that play but never pause with the
    // app, would go on sounding over whatever the phone does next. Null then.
    static std::unique_ptr<HostAudioBackend> create();

    // Files are handed over by their resolved paths, inside the resource folder the app
    // unpacked; a name no search folder has is not passed on (the engine has logged it).
    void preloadEffect(const std::string& name, const std::string& path) override;
    // The host's stream id; SoundPool answers 0 for a sound it could not play.
    int playEffect(const std::string& name, const std::string& path, bool loop, float pitch,
                   float pan, float gain) override;
    void stopEffect(int id) override;
    void setEffectsVolume(float volume) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    // The game starts no music, so there is none to pause or resume on the host.
    void pauseBackgroundMusic() override {}
    void resumeBackgroundMusic() override {}

    ~HostAudioBackend() override;
    HostAudioBackend(const HostAudioBackend&) = delete;
    HostAudioBackend& operator=(const HostAudioBackend&) = delete;

private:
    HostAudioBackend() = default;

    eng::JniMethodInfo preload_;
    eng::JniMethodInfo play_;
    eng::JniMethodInfo stop_;
    eng::JniMethodInfo volume_;
    eng::JniMethodInfo pauseAll_;
    eng::JniMethodInfo resumeAll_;
};
