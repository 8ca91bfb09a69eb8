/*
 * Picks a random whole number of steps above the minimum and stores its three settings as JSON.
 */
#include "foundation/util/RandomRangeInt.h"

#include <nlohmann/json.hpp>

#include "engine/Random.h"

namespace kinloom {

int RandomRangeInt::Get(engine::Random& random) const {
    if (_step <= 0) return _minValue;
    // Computed in 64 bits so a wide range cannot overflow. Minimum 1, maximum 10 and step 4 give n
    // = 2, so the results are 1, 5 or 9.
    int64_t n = (static_cast<int64_t>(_maxValue) - _minValue) / _step;
    if (n <= 0) return _minValue;
    int64_t k = random.Range64(0, n + 1);
    return static_cast<int>(_minValue + _step * k);
}

RandomRangeInt RandomRangeInt::FromJson(const engine::Json& j) {
    return {engine::json::GetInt(j, "_minValue"), engine::json::GetInt(j, "_maxValue"), engine::json::GetInt(j, "_step")};
}

engine::Json RandomRangeInt::ToJson() const {
    return {{"_minValue", _minValue}, {"_maxValue", _maxValue}, {"_step", _step}};
}

}  // namespace kinloom
