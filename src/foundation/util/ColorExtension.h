#pragma once
#include "engine/Math.h"

namespace kinloom {

// Copies of colours with some channels replaced.
class ColorExtension {
public:
    // The red, green and blue of `color2` with the alpha of `color1`.
    static constexpr engine::Color NewRGB(engine::Color color1, engine::Color color2) {
        return {color2.r, color2.g, color2.b, color1.a};
    }
    static constexpr engine::Color NewAlpha(engine::Color color1, float a) { return color1.WithAlpha(a); }
    // The value (brightness) scaled by 1 - darkenFactor, clamped to 0..1, hue, saturation and alpha kept.
    static engine::Color NewDarken(engine::Color color, float darkenFactor);
};

}  // namespace kinloom
