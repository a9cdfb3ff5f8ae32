// The sounds a run asks for, written to a file instead of being played (--sound-log): the
// record another host's sound calls are compared with.
#pragma once

#include "engine/audio/AudioBackend.h"

#include <cstdio>
#include <memory>
#include <string>

namespace desktop {

// One line per call, written as it is made:
//   preload FILE
//   play FILE loop=0 pitch=1 pan=0 gain=1
//   stop ID (the plays are numbered from 1) | volume V
//   pause-effects | resume-effects | pause-music | resume-music
// FILE is the resolved path relative to the resource folder ("ipadhd_en/sound/put.mp3"), the
// file a phone's host would be handed, or "missing:NAME" when no search folder has it.
class SoundLog : public eng::AudioBackend {
public:
    // Null with the reason when the file cannot be written.
    static std::unique_ptr<SoundLog> open(const std::string& file, std::string& error);
    ~SoundLog() override;
    SoundLog(const SoundLog&) = delete;
    SoundLog& operator=(const SoundLog&) = delete;

    void preloadEffect(const std::string& name, const std::string& path) override;
    int playEffect(const std::string& name, const std::string& path, bool loop, float pitch,
                   float pan, float gain) override;
    void stopEffect(int id) override;
    void setEffectsVolume(float volume) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;

private:
    explicit SoundLog(std::FILE* out) : out_(out) {}
    void line(const std::string& text);
    static std::string fileOf(const std::string& name, const std::string& path);

    std::FILE* out_;
    int nextId_ = 1;
};

} // namespace desktop
