// Small helpers the whole game shares: random draws, number-to-text, screen metrics, lists.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

#include <cstdint>
#include <string>
#include <vector>

class Utils {
public:
    // An inclusive random integer from lo to hi (hi >= lo), from the game's own generator
    // (rules/RandomRange.h). Every random choice of the game goes through here, so that a game
    // is a function of the seed and of the player's moves alone, on every platform.
    static int randRange(int lo, int hi);
    // Starts randRange's draws again from `seed`.
    static void seedRandom(std::uint32_t seed);

    // Decimal text as "%d" writes it: a minus sign for negatives, no padding, no grouping.
    static std::string convertToString(int value);

    // The visible window in design units, as the director reports it once the design
    // resolution is set.
    static float getDisplayWidth();
    static float getDisplayHeight();
    static eng::Vec2 getScreenCenter();

    // Every character of `separators` separates; a run of them counts as one and separators at
    // either end give nothing, so the result never holds an empty piece ("3,,4," gives 3 and 4).
    // The stored lists have always been read this way. Unlike the C tokeniser it keeps no hidden
    // state, so it is safe anywhere.
    static std::vector<std::string> split(const std::string& text, const char* separators);

    // 0xRRGGBB and an alpha (its low 8 bits) as an RGBA colour.
    static eng::Color4B convertHexColorTo4B(unsigned int color, int alpha);

    // The TTF of the score and effect labels, and of the dialog, tutorial and scene texts.
    static const char* getFont();
    static const char* getFontEmbed();

    // Only true where the engine reports an iPad, which it never does on our platforms.
    static bool isIPad();
    // The host's answer, unchanged.
    static bool isChineseSimplified();
};
