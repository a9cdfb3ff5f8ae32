// The backend used when no audio device opens: every call is accepted and nothing is heard.
#pragma once

#include "engine/audio/AudioBackend.h"

namespace eng {

class SilentAudioBackend : public AudioBackend {
public:
    void preloadEffect(const std::string&, const std::string&) override {}
    int playEffect(const std::string&, const std::string&, bool, float, float, float) override {
        return kInvalidId;
    }
    void stopEffect(int) override {}
    void setEffectsVolume(float) override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void pauseBackgroundMusic() override {}
    void resumeBackgroundMusic() override {}
};

} // namespace eng
