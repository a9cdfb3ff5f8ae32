// The interface every sound backend implements (SDL_mixer, silent, recording).
#pragma once

#include <string>

namespace eng {

// The engine resolves names through FileUtils before calling a backend; a backend gets both
// the name the game used (for logs and tests) and the resolved path ("" when no search folder
// has the file).
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void preloadEffect(const std::string& name, const std::string& path) = 0;
    // Returns an id for the playing effect, or AudioBackend::kInvalidId.
    virtual int playEffect(const std::string& name, const std::string& path, bool loop, float pitch,
                           float pan, float gain) = 0;
    // Stops one playing effect by the id playEffect returned; an id that has ended or was
    // never given does nothing.
    virtual void stopEffect(int id) = 0;
    // The volume of every effect, 0 to 1, applied on top of each play's gain.
    virtual void setEffectsVolume(float volume) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    // Once a frame, on the main thread: a backend may let its device rest while nothing is
    // heard, and wake it with the next sound.
    virtual void update() {}

    static constexpr int kInvalidId = -1;
};

} // namespace eng
