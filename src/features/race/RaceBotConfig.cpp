#include "features/race/RaceBotConfig.h"

#include <nlohmann/json.hpp>

#include "engine/Random.h"

namespace kinloom {

std::vector<int> RaceBotConfig::GetCompleteAccDurations(int count, engine::Random& random) const {
    std::vector<int> acc;
    if (count <= 0) return acc;
    int total = 0;
    for (int i = 0; i < count; ++i) acc.push_back(total += _levelDurationRange.Get(random));
    int finish = _finishTimeRange.Get(random);
    for (int round = 0; round < kMaxBreakRounds && acc.back() < finish; ++round) {
        int pause = _breakRange.Get(random);
        if (pause <= 0) break;
        for (size_t i = static_cast<size_t>(random.Range(0, count)); i < acc.size(); ++i) acc[i] += pause;
    }
    return acc;
}

RaceBotConfig RaceBotConfig::FromJson(const engine::Json& j) {
    RaceBotConfig config;
    config._finishTimeRange = RandomRangeInt::FromJson(engine::json::GetObject(j, "_finishTimeRange"));
    config._initJumpRange = RandomRangeInt::FromJson(engine::json::GetObject(j, "_initJumpRange"));
    config._levelDurationRange = RandomRangeInt::FromJson(engine::json::GetObject(j, "_levelDurationRange"));
    config._breakRange = RandomRangeInt::FromJson(engine::json::GetObject(j, "_breakRange"));
    return config;
}

}  // namespace kinloom
