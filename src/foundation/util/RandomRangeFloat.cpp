/*
 * Draws from the configured range with the caller's generator; reading and writing JSON use the
 * same two keys, so a saved range loads back.
 */
#include "foundation/util/RandomRangeFloat.h"

#include <nlohmann/json.hpp>

#include "engine/Random.h"

namespace kinloom {

float RandomRangeFloat::Get(engine::Random& random) const { return random.Range(_minValue, _maxValue); }

RandomRangeFloat RandomRangeFloat::FromJson(const engine::Json& j) {
    return {engine::json::GetFloat(j, "_minValue"), engine::json::GetFloat(j, "_maxValue")};
}

engine::Json RandomRangeFloat::ToJson() const { return {{"_minValue", _minValue}, {"_maxValue", _maxValue}}; }

}  // namespace kinloom
