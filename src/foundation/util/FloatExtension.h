#pragma once
#include <span>

namespace engine {
class Random;
}

namespace kinloom {

// Angles, circle measures, chance rolls and weighted random indexes.
class FloatExtension {
public:
    // Degrees brought into [-180, 180): 180 gives -180, 360 gives 0, -190 gives 170.
    static float AsNormalizedAngle(float value);
    static float GetCircleArea(float radius);
    static float GetCircleCircumference(float radius);
    // |value1 - value2| <= threshold.
    static bool IsNearlyEqual(float value1, float value2, float threshold);
    // A chance: true when `value` >= a uniform draw in [0.01, 0.99] of `random`.
    static bool Roll(float value, engine::Random& random);
    // Not clamped.
    static float Lerp(float from, float to, float pct);
    // A weighted index drawn from `random`; a zero weight is never picked (the draw is at least 0.01
    // into the running total). An empty list gives -1 and a warning.
    static int GetRandomIndex(std::span<const float> weights, engine::Random& random);
    // The same from a new generator seeded with `seed`: the same seed and weights give the same index.
    static int GetRandomIndex(std::span<const float> weights, int seed);
    // min + d * (max - min) with d the generator's next double in [0, 1).
    static float Range(engine::Random& random, float min, float max);
    // In [min, max), the upper end excluded.
    static int Range(engine::Random& random, int min, int max);
};

}  // namespace kinloom
