#pragma once
#include "engine/Json.h"

namespace engine {
class Random;
}

namespace kinloom {

// A configured integer range drawn in steps: min, min + step, ... up to max.
class RandomRangeInt {
public:
    RandomRangeInt() = default;
    RandomRangeInt(int minValue, int maxValue, int step) : _minValue(minValue), _maxValue(maxValue), _step(step) {}

    int MinValue() const { return _minValue; }
    int MaxValue() const { return _maxValue; }
    int Step() const { return _step; }

    // With the shared generator; max itself only when max - min is a multiple of step. A step of 0 or less
    // gives min.
    int Get(engine::Random& random) const;

    // Fields by name, as scenes and templates store them.
    static RandomRangeInt FromJson(const engine::Json& j);
    engine::Json ToJson() const;

private:
    int _minValue = 0;
    int _maxValue = 0;
    int _step = 0;
};

}  // namespace kinloom
