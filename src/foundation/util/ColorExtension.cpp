#include "foundation/util/ColorExtension.h"

#include <algorithm>

namespace kinloom {

engine::Color ColorExtension::NewDarken(engine::Color color, float darkenFactor) {
    // Scaling every channel by one factor keeps hue and saturation and scales the value (the largest channel).
    float k = engine::math::Clamp01(1 - darkenFactor);
    return {color.r * k, color.g * k, color.b * k, color.a};
}

}  // namespace kinloom
