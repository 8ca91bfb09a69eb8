/*
 * Small float helpers, plus weighted picks that share one path: the weights are summed, a point is
 * drawn inside that sum, and IndexAt walks the running total to the point. The two pick functions
 * differ only in where the draw comes from, a caller's generator or a new one built from a seed.
 */
#include "foundation/util/FloatExtension.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Random.h"

namespace kinloom {

namespace {
constexpr float kPi = 3.1415927f;

float WeightSum(std::span<const float> weights) {
    float sum = 0;
    for (float w : weights) sum += w;
    return sum;
}

// The first index whose running total reaches r; the last one when rounding leaves r unreached.
int IndexAt(std::span<const float> weights, float r) {
    // With weights 1, 0, 3 a draw of 1.0 gives index 0 and 1.5 gives index 2; the zero weight adds
    // nothing to the total, so the walk passes over it.
    float total = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        total += weights[i];
        if (total >= r) return static_cast<int>(i);
    }
    return static_cast<int>(weights.size()) - 1;
}
}  // namespace

float FloatExtension::AsNormalizedAngle(float value) {
    // Negative angles gain whole turns first: -190 gains one and becomes 170. An input of -180
    // becomes 180, which the last line maps back to -180.
    if (value < 0) value += 360.f * std::ceil(value / -360.f);
    if (value > 360) value -= 360.f * std::floor(value / 360.f);
    return value < 180 ? value : value - 360;
}

float FloatExtension::GetCircleArea(float radius) { return radius * kPi * radius; }

float FloatExtension::GetCircleCircumference(float radius) { return radius * kPi * 2; }

bool FloatExtension::IsNearlyEqual(float value1, float value2, float threshold) {
    return std::fabs(value1 - value2) <= threshold;
}

// The draw stays inside 0.01 to 0.99, so a value of 0 never passes and 1 always does.
bool FloatExtension::Roll(float value, engine::Random& random) { return value >= random.Range(0.01f, 0.99f); }

float FloatExtension::Lerp(float from, float to, float pct) { return from + (to - from) * pct; }

int FloatExtension::GetRandomIndex(std::span<const float> weights, engine::Random& random) {
    if (weights.empty()) {
        engine::Log::Warning("Random", "GetRandomIndex of no weights gives -1");
        return -1;
    }
    float sum = WeightSum(weights);
    return IndexAt(weights, random.Range(0.01f, sum - 0.01f));
}

int FloatExtension::GetRandomIndex(std::span<const float> weights, int seed) {
    if (weights.empty()) {
        engine::Log::Warning("Random", "GetRandomIndex of no weights gives -1");
        return -1;
    }
    // The width left after trimming 0.01 from both ends. For weights 1 and 3 it is 3.98, so a
    // double of 0.5 lands on 2.0 and picks index 1.
    float span = (WeightSum(weights) - 0.01f) - 0.01f;
    engine::Random random(static_cast<uint64_t>(static_cast<int64_t>(seed)));
    double d = random.NextDouble();
    return IndexAt(weights, static_cast<float>(0.01 + d * static_cast<double>(span)));
}

float FloatExtension::Range(engine::Random& random, float min, float max) {
    // The difference is taken in double, so a very wide range does not overflow float.
    return static_cast<float>(min + random.NextDouble() * (static_cast<double>(max) - min));
}

int FloatExtension::Range(engine::Random& random, int min, int max) { return random.Range(min, max); }

}  // namespace kinloom
