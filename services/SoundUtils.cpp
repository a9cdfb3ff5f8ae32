// Sound events as effects of the engine's audio engine.
#include "services/SoundUtils.h"

#include "data/UserData.h"
#include "engine/audio/AudioEngine.h"
#include "services/Utils.h"

#include <string>

bool SoundUtils::soundInit = false;

namespace {

// The order is the one the game has always preloaded in; click comes twice, which costs
// nothing once its buffer is loaded. Several of these are never played.
constexpr const char* kPreloads[] = {
    "sound/click.mp3",         "sound/collect_done.mp3", "sound/put.mp3",   "sound/crush.mp3",
    "sound/click.mp3",         "sound/dialog.mp3",       "sound/error.mp3", "sound/find.mp3",
    "sound/levelcomplete.mp3", "sound/openapp.mp3",      "sound/play.mp3",
};

} // namespace

void SoundUtils::initSound() {
    if (soundInit) {
        return;
    }
    eng::AudioEngine* audio = eng::AudioEngine::getInstance();
    for (const char* file : kPreloads) {
        audio->preloadEffect(file);
    }
    soundInit = true;
}

void SoundUtils::resetSoundInit() {
    soundInit = false;
}

void SoundUtils::playEffect(const char* file) {
    // Read at every call: the switch can change in a dialog at any time.
    if (!UserData::sharedUserData()->isSoundEnable()) {
        return;
    }
    eng::AudioEngine::getInstance()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void SoundUtils::playNumbered(const char* stem, int n) {
    if (!UserData::sharedUserData()->isSoundEnable()) {
        return;
    }
    const std::string file = std::string(stem) + Utils::convertToString(n) + ".mp3";
    eng::AudioEngine::getInstance()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void SoundUtils::playClick() {
    playEffect("sound/click.mp3");
}

void SoundUtils::playPop() {
    playEffect("sound/collect_done.mp3");
}

void SoundUtils::playPut() {
    playEffect("sound/put.mp3");
}

void SoundUtils::playPop(int n) {
    playNumbered("sound/pop", n);
}

void SoundUtils::playBonus(int n) {
    playNumbered("sound/bonus", n);
}

void SoundUtils::playGameStart() {
    playEffect("sound/gamestart.mp3");
}

void SoundUtils::playGameOver() {
    playEffect("sound/gameover.mp3");
}

void SoundUtils::playExtraMove() {
    playEffect("sound/extramove.mp3");
}

void SoundUtils::playUseItem() {
    playEffect("sound/useitem.mp3");
}
