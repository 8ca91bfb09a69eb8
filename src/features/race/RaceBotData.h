#pragma once
#include <string>
#include <vector>

#include "engine/Json.h"

namespace kinloom {

// A simulated racer: its participant id, how many levels it starts ahead, and the cumulative seconds after
// the join at which it completes each further level.
struct RaceBotData {
    std::string botId;
    int initLevelJump = 0;
    std::vector<int> levelCompleteAccDurations;

    engine::Json ToJson() const;
    static RaceBotData FromJson(const engine::Json& j);
};

}  // namespace kinloom
