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

    // Levels done `secondElapsed` seconds into the race: the jump plus the completions at or before it.
    int GetLevelProgress(int secondElapsed) const;
    // The second at which the racer reached `levelProgress` levels (0 within its jump).
    int GetProgressDuration(int levelProgress) const;

    engine::Json ToJson() const;
    static RaceBotData FromJson(const engine::Json& j);
};

}  // namespace kinloom
