#pragma once
#include "engine/Json.h"

namespace engine {
class Random;
}

namespace kinloom {

// A configured float range, both ends included.
class RandomRangeFloat {
public:
    RandomRangeFloat() = default;
    RandomRangeFloat(float minValue, float maxValue) : _minValue(minValue), _maxValue(maxValue) {}

    float MinValue() const { return _minValue; }
    float MaxValue() const { return _maxValue; }

    // A uniform draw of the shared generator in [min, max].
    float Get(engine::Random& random) const;

    static RandomRangeFloat FromJson(const engine::Json& j);
    engine::Json ToJson() const;

private:
    float _minValue = 0;
    float _maxValue = 0;
};

}  // namespace kinloom
