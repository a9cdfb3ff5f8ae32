// The six colour types and their colours: one table for the game and for the pictures drawn at
// build time, so a cell's face and its points label can never disagree.
#pragma once

#include <array>
#include <cstdint>

namespace game {

inline constexpr int kFirstColorType = 1;
inline constexpr int kLastColorType = 6;

constexpr bool isColorType(int colorType) {
    return colorType >= kFirstColorType && colorType <= kLastColorType;
}

struct ColorRgb {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    friend bool operator==(const ColorRgb&, const ColorRgb&) = default;
};

// Colour type t is entry t - 1.
inline constexpr std::array<ColorRgb, 6> kColorTypeRgb = {{
    {230, 65, 148},
    {230, 125, 0},
    {248, 199, 30},
    {134, 224, 11},
    {108, 216, 252},
    {151, 111, 245},
}};

} // namespace game
