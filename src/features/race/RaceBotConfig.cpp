#include "features/race/RaceBotConfig.h"

#include <algorithm>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/Random.h"

namespace kinloom {

std::vector<int> RaceBotConfig::GetCompleteAccDurations(int count, engine::Random& random) const {
    std::vector<int> acc;
    if (count <= 0) return acc;
    int total = 0;
    for (int i = 0; i < count; ++i) acc.push_back(total += std::max(_levelDurationRange.Get(random), 0));
    int64_t gap = static_cast<int64_t>(_finishTimeRange.Get(random)) - acc.back();
    // Breaks delay every level from a random one on until the last reaches the finish time; the first break
    // falls on one of the first two levels. A break of 0 spends a round, so the rounds are bounded. Negative
    // times are taken as 0, so the list never decreases.
    for (int round = 0; gap > 0; ++round) {
        const int pause = gap > _breakRange.MinValue() ? std::max(_breakRange.Get(random), 0) : static_cast<int>(gap);
        const int from = random.Range(0, round == 0 ? std::min(count, 2) : count);
        for (size_t i = static_cast<size_t>(from); i < acc.size(); ++i) acc[i] += pause;
        if (round >= kMaxBreakRounds - 1) break;
        gap -= pause;
    }
    return acc;
}

int RaceBotConfig::RandomInitJumpLevel(engine::Random& random, int levelCount) const {
    return std::clamp(_initJumpRange.Get(random), 0, std::max(levelCount - 1, 0));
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
