#pragma once
#include <vector>

#include "engine/Json.h"
#include "foundation/util/RandomRangeInt.h"

namespace engine {
class Random;
}

namespace kinloom {

// How one simulated racer behaves: the time it takes for the whole race, its head start in levels, the
// seconds per level and the breaks it takes.
class RaceBotConfig {
public:
    static constexpr int kMaxBreakRounds = 200;

    RandomRangeInt _finishTimeRange;
    RandomRangeInt _initJumpRange;
    RandomRangeInt _levelDurationRange;
    RandomRangeInt _breakRange;

    // A drawn head start, kept below the race's level count so the racer has at least one level to complete.
    int RandomInitJumpLevel(engine::Random& random, int levelCount) const;
    // Cumulative completion seconds of `count` levels: per-level times, then breaks added from a random level
    // on until the last completion reaches a drawn finish time (at most kMaxBreakRounds breaks).
    std::vector<int> GetCompleteAccDurations(int count, engine::Random& random) const;

    static RaceBotConfig FromJson(const engine::Json& j);
};

}  // namespace kinloom
