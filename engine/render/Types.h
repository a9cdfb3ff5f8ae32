// What nodes hand to a render backend: vertices, blend modes and the design-to-pixel view.
#pragma once

#include "engine/math/Color.h"

#include <cstdint>

namespace eng {

// How a source colour is combined with what is already drawn.
enum class BlendMode {
    Normal,   // source alpha, one minus source alpha
    Additive, // source alpha, one
    OneOne,   // one, one
};

enum class BlendFactor { Zero, One, SrcAlpha, OneMinusSrcAlpha };

// The factor-pair spelling of a blend mode, for code that names factors.
struct BlendFunc {
    BlendFactor src = BlendFactor::SrcAlpha;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;

    constexpr bool operator==(const BlendFunc&) const = default;
    // The pairs that are not one of the three modes draw as Normal.
    constexpr BlendMode toMode() const {
        if (src == BlendFactor::SrcAlpha && dst == BlendFactor::One)
            return BlendMode::Additive;
        if (src == BlendFactor::One && dst == BlendFactor::One)
            return BlendMode::OneOne;
        return BlendMode::Normal;
    }
    static constexpr BlendFunc fromMode(BlendMode m) {
        switch (m) {
        case BlendMode::Additive:
            return {BlendFactor::SrcAlpha, BlendFactor::One};
        case BlendMode::OneOne:
            return {BlendFactor::One, BlendFactor::One};
        default:
            return {};
        }
    }

    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
    static const BlendFunc ADDITIVE;
    static const BlendFunc ONE_ONE;
};

inline constexpr BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{BlendFactor::SrcAlpha,
                                                              BlendFactor::OneMinusSrcAlpha};
inline constexpr BlendFunc BlendFunc::ADDITIVE{BlendFactor::SrcAlpha, BlendFactor::One};
inline constexpr BlendFunc BlendFunc::ONE_ONE{BlendFactor::One, BlendFactor::One};

// One vertex of a triangle: position in design (world) space, y up; colour with opacity, not
// premultiplied; texture coordinates 0..1 with v = 0 at the top row of the image. The layout
// matches SDL_Vertex so that a backend can convert positions in place.
struct Vertex {
    float x = 0, y = 0;
    Color4B color;
    float u = 0, v = 0;
};

// Maps design units to pixels: pixel x = x · scaleX, pixel y = (designHeight − y) · scaleY.
struct ViewTransform {
    float scaleX = 1;
    float scaleY = 1;
    float designHeight = 0;
};

} // namespace eng
