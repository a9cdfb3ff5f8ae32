// Sound events: their files, the switch that silences them, and the one preload per run.
#include "services/SoundUtils.h"
#include "tests/services/ServicesFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Kind = eng::AudioCall::Kind;

// Plays sounds into the recording backend that the base fixture installs as audio, so a test can
// read back the calls made. The user data is initialised after the base SetUp, which points the
// store at the temporary folder and forgets the previous instance; done earlier, it would be lost.
class SoundUtilsTest : public servicestest::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        UserData::sharedUserData()->init();
    }
};

// A sound event: a name for failure messages, the call that plays it and the file it must ask for.
struct SoundCase {
    const char* name;
    std::function<void()> play;
    const char* file;
};

// Calling playPop without a number is a different event from calling it with one: the first plays
// collect_done.mp3, the second the pop file of that number.
const SoundCase kSounds[] = {
    {"click", [] { SoundUtils::playClick(); }, "sound/click.mp3"},
    {"pick up", [] { SoundUtils::playPop(); }, "sound/collect_done.mp3"},
    {"put", [] { SoundUtils::playPut(); }, "sound/put.mp3"},
    {"pop 1", [] { SoundUtils::playPop(1); }, "sound/pop1.mp3"},
    {"pop 3", [] { SoundUtils::playPop(3); }, "sound/pop3.mp3"},
    {"pop 4", [] { SoundUtils::playPop(4); }, "sound/pop4.mp3"},
    {"bonus 2", [] { SoundUtils::playBonus(2); }, "sound/bonus2.mp3"},
    {"bonus 3", [] { SoundUtils::playBonus(3); }, "sound/bonus3.mp3"},
    {"game start", [] { SoundUtils::playGameStart(); }, "sound/gamestart.mp3"},
    {"game over", [] { SoundUtils::playGameOver(); }, "sound/gameover.mp3"},
    {"extra move", [] { SoundUtils::playExtraMove(); }, "sound/extramove.mp3"},
    {"use item", [] { SoundUtils::playUseItem(); }, "sound/useitem.mp3"},
};

TEST_F(SoundUtilsTest, EachEventPlaysItsFileOnceAtFullVolumeWithoutLooping) {
    for (const SoundCase& sound : kSounds) {
        // Clears what the previous sound recorded, so the count below belongs to this event.
        audio->clear();
        sound.play();
        const auto calls = audio->getCalls();
        // An assertion, because the checks after it read the first call.
        ASSERT_EQ(calls.size(), 1u) << sound.name;
        EXPECT_EQ(calls[0].kind, Kind::PlayEffect);
        EXPECT_EQ(calls[0].name, sound.file) << sound.name;
        EXPECT_FALSE(calls[0].loop);
        EXPECT_EQ(calls[0].pitch, 1.0f);
        EXPECT_EQ(calls[0].pan, 0.0f);
        EXPECT_EQ(calls[0].gain, 1.0f);
    }
}

// The recorder must stay empty: a silenced effect is not played at zero volume, it is not sent at
// all.
TEST_F(SoundUtilsTest, WithTheSwitchOffNoEffectReachesTheAudioEngine) {
    UserData::sharedUserData()->setSoundEnable(false);
    for (const SoundCase& sound : kSounds) {
        sound.play();
    }
    EXPECT_TRUE(audio->getCalls().empty());

    // The switch is read at every call, so turning it back on takes effect at once.
    UserData::sharedUserData()->setSoundEnable(true);
    SoundUtils::playPut();
    EXPECT_EQ(audio->getPlayedNames(), std::vector<std::string>{"sound/put.mp3"});
}

// Two calls with no time between them must give two plays, so neither is dropped as a repeat.
TEST_F(SoundUtilsTest, TheSameEffectMayOverlapItself) {
    SoundUtils::playPop(2);
    SoundUtils::playPop(2);
    EXPECT_EQ(audio->getPlayedNames().size(), 2u);
}

// The order is part of the check. click.mp3 stands in the list twice, so there are eleven requests
// for ten files.
TEST_F(SoundUtilsTest, EffectsArePreloadedOncePerRunInTheirOrder) {
    SoundUtils::initSound();
    EXPECT_EQ(audio->getPreloadedNames(),
              (std::vector<std::string>{
                  "sound/click.mp3", "sound/collect_done.mp3", "sound/put.mp3", "sound/crush.mp3",
                  "sound/click.mp3", "sound/dialog.mp3", "sound/error.mp3", "sound/find.mp3",
                  "sound/levelcomplete.mp3", "sound/openapp.mp3", "sound/play.mp3"}));
    audio->clear();
    // The once-per-run flag is cleared by forgetRun, not by emptying the recorder, so this call
    // finds it set.
    SoundUtils::initSound();
    EXPECT_TRUE(audio->getCalls().empty()) << "a second initSound preloads nothing";
}

// Preloading happens once, so skipping it with the sound off would leave the effects unloaded if
// the player turned the sound on later in the run.
TEST_F(SoundUtilsTest, PreloadingDoesNotDependOnTheSoundSwitch) {
    UserData::sharedUserData()->setSoundEnable(false);
    SoundUtils::initSound();
    EXPECT_EQ(audio->getPreloadedNames().size(), 11u);
    EXPECT_TRUE(audio->getPlayedNames().empty());
}

} // namespace
