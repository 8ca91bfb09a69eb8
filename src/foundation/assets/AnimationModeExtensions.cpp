/*
 * Maps a value to its share of a range: 5 between 0 and 20 gives 0.25.
 */
#include "foundation/assets/AnimationModeExtensions.h"

namespace kinloom {

float AnimationModeExtensions::MappedValue(float min, float max, float currentValue) {
    if (max == min) return currentValue;
    return (currentValue - min) / (max - min);
}

}  // namespace kinloom
