// Colours: 8-bit RGB tints, 8-bit RGBA and float RGBA.
#pragma once

#include <cstdint>

namespace eng {

// Three plain colour values that convert step by step: an RGB tint gains an alpha to become 8-bit
// RGBA, which in turn scales to floats. Conversions that drop alpha or change the number format
// are explicit, so neither happens silently in a call.
struct Color4B;
struct Color4F;

struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;

    constexpr Color3B() = default;
    constexpr Color3B(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_) : r(r_), g(g_), b(b_) {}
    constexpr explicit Color3B(const Color4B& c);
    constexpr bool operator==(const Color3B& o) const = default;

    // Only declared here, because the type is still incomplete inside its own body; the values
    // follow once the structs are complete.
    static const Color3B WHITE, BLACK, RED, GREEN, BLUE, YELLOW, GRAY;
};

struct Color4B {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color4B(const Color3B& c, std::uint8_t a_) : r(c.r), g(c.g), b(c.b), a(a_) {}
    constexpr bool operator==(const Color4B& o) const = default;

    static const Color4B WHITE, BLACK, TRANSPARENT;
};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color4F() = default;
    constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Maps 0..255 onto 0..1: 255 gives exactly 1, 166 about 0.651.
    constexpr explicit Color4F(const Color4B& c)
        : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(c.a / 255.f) {}
    constexpr bool operator==(const Color4F& o) const = default;
};

// Defined down here because reading c.r needs the complete Color4B.
constexpr Color3B::Color3B(const Color4B& c) : r(c.r), g(c.g), b(c.b) {}

inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};
inline constexpr Color3B Color3B::RED{255, 0, 0};
inline constexpr Color3B Color3B::GREEN{0, 255, 0};
inline constexpr Color3B Color3B::BLUE{0, 0, 255};
inline constexpr Color3B Color3B::YELLOW{255, 255, 0};
inline constexpr Color3B Color3B::GRAY{166, 166, 166};
inline constexpr Color4B Color4B::WHITE{255, 255, 255, 255};
inline constexpr Color4B Color4B::BLACK{0, 0, 0, 255};
// Black at zero alpha, so it compares unequal to a white with alpha 0.
inline constexpr Color4B Color4B::TRANSPARENT{0, 0, 0, 0};

} // namespace eng
