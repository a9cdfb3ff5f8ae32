// Every sound of the game, one function per event, each obeying the player's sound switch.
#pragma once

class SoundUtils {
public:
    // Once per run: preloads the effects the game plays most.
    static void initSound();
    // Forgets the preload, so the next initSound preloads again (into a new audio backend).
    // For hosts and tests that launch the game more than once in one process.
    static void resetSoundInit();

    static void playClick();
    // A piece picked up from the tray.
    static void playPop();
    static void playPut();
    // Lines cleared; the scenes pass 1 to 4 (pop1.mp3 to pop4.mp3).
    static void playPop(int n);
    // Praise of a multi-line clear: 1 "Good!", 2 "Excellent!", 3 "Fantastic!".
    static void playBonus(int n);
    static void playGameStart();
    static void playGameOver();
    static void playExtraMove();
    static void playUseItem();

private:
    static void playEffect(const char* file);
    static void playNumbered(const char* stem, int n);

    static bool soundInit;
};
